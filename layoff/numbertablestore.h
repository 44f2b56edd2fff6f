#pragma once
// The lists of single numbers by kind: the numbers' own limits (numlimit, read by every cut) and the closed numbers
// (numlimit2, refused by the entry form). What a kind item of the list windows writes for a typed number, the
// numbers of a fill by digit and position, and the list's rows, each change in one transaction.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace layoff {

// The distinct arrangements of a three-digit number abc in the order abc, acb, bac, bca, cab, cba, each where it
// first occurs: "112" gives 112, 121, 211; "777" gives 777.
QStringList DistinctPermutations(const QString& number);
// The number as its kind keeps it: a three-tod number with its digits sorted when todGroupSplit (backc.back5 of the
// local file) is "0", any other as typed.
QString listedForm(db::BetKind kind, const QString& number, const QString& todGroupSplit);
// The last digit followed by the first: "12" gives "21".
QString reversedPair(const QString& number);

// An amount or limit as typed: a whole number of baht, 0 or more; nullopt for anything else.
std::optional<int> wholeAmount(const QString& text);

enum class ItemRows {
    One,                  // the number under the item's kind
    Permutations,         // every distinct arrangement under the item's kind
    TopThenBottom,        // h2, then l2
    TopThenBottomReversed // h2: the number and its reverse; then l2: the number and its reverse
};

// One item of a list window's kind list.
struct KindItem {
    QString caption;
    ItemRows rows = ItemRows::One;
    db::BetKind kind = db::BetKind::H3; // One and Permutations
    int digits = 3;                     // the number's length; the number field moves on at it
};

// The twelve items of the own-limit list; in lottery variant 1 item 6 is the head numbers (t2, three digits).
QVector<KindItem> ownLimitItems(int variant);
// The nine items of the closed-number list; variant 1 adds the head numbers as item 10.
QVector<KindItem> closedNumberItems(int variant);

// A row an item writes: tellListed asks for the message when the kind lists the number already.
struct ListedNumber {
    db::BetKind kind;
    QString num;
    bool tellListed = false;
    bool operator==(const ListedNumber&) const = default;
};

// What the item writes for a typed number, in order (each in its listedForm).
QVector<ListedNumber> rowsOfItem(const KindItem& item, const QString& number, const QString& todGroupSplit);

enum class FillPosition { Hundreds, Tens, Units };
// The fill kinds in their list order: 3 top, 3 bottom, 2 top, 2 bottom.
const QVector<db::BetKind>& fillKinds();
// The numbers that have digit at the position, in order (000 .. 999 or 00 .. 99 of that shape); empty for a
// two-digit kind at the hundreds.
QStringList fillNumbers(db::BetKind kind, FillPosition position, QChar digit);

struct NumberRow {
    qint64 id = 0;
    QString num;
    QString amount; // as the book shows it: "500"
};

// One of the two lists on one file. The table is one of the fixed pair, never chosen by input.
class NumberTable {
public:
    enum Which { OwnLimits, ClosedNumbers };
    explicit NumberTable(Which which);

    // The rows of a kind in entry order.
    QVector<NumberRow> rowsOf(const db::FileRef& file, db::BetKind kind) const;
    // Adds each number its kind does not list yet, all in one transaction; progress(i) after the i-th (from 1).
    // Returns the numbers that were listed already. Throws DbError (nothing is added then).
    QVector<ListedNumber> add(db::Connection& c, const QVector<ListedNumber>& numbers, int amount,
                              const std::function<void(int)>& progress = {}) const;
    void removeKind(db::Connection& c, db::BetKind kind) const;
    void removeAll(db::Connection& c) const;
    // One row of the kind as edited in a grid; ListRefused when another row of the kind lists num. Throws DbError.
    void update(db::Connection& c, qint64 id, db::BetKind kind, const QString& num, int amount) const;
    void remove(db::Connection& c, qint64 id) const;

    // The server's rows as they will be copied (an empty value becomes "0"); throws DbError, and refuses a row
    // whose amount is not a whole number of 0 or more (ListRefused) before anything is changed.
    struct Copied {
        QString num;
        int amount = 0;
        QString codeins;
    };
    QVector<Copied> readForCopy(const db::FileRef& server) const;
    // Replaces the local list by the copied rows in one transaction; progress(percent) after each row.
    void replaceAll(db::Connection& local, const QVector<Copied>& rows,
                    const std::function<void(int)>& progress = {}) const;

private:
    QString m_table;
};

// A server row that cannot be copied: what.text() names it.
class ListRefused : public db::Refusal {
public:
    using db::Refusal::Refusal;
};

} // namespace layoff
