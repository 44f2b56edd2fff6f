#pragma once
// The writer core: a writer turns one keyed entry into a Plan (the rows it writes, in order), and execute()
// runs a plan on the book as one operation. Writers touch no database, so they are tested as tables of cases.
#include "db/connection.h"
#include "db/kinds.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace writers {

// What the entry form holds when the Enter that completes an entry reaches the writer.
struct EntryInput {
    QString num;                 // the number field as keyed (X for the wildcard)
    QString n1, n2, nu3;         // amount texts as typed; the key handler has put "0" into empty ones
    QString customerName;        // SelectedCustomerName: cus of every row
    int customerIndex = 1;       // SelectedCustomerIndex: above 0 mirrors every row into tballcus
    QString todKey;              // TodKey: the stored form of a 3-tod number
    QString todGroupSplit = QStringLiteral("0"); // backc.back5: "0" stores groups with their characters sorted
    int lotteryVariant = 0;      // backc.back13
    int maxAmountPerEntry = 0;   // MaxAmountPerEntry: named in the refusal of an amount too large to read
    bool f4c = false, f7c = false, f7c2 = false; // option boxes of the Normal page
};

// One bet row: the amount goes into the kind's column (h, t or l), the other two are 0; tim, ti2 and id take
// their defaults.
struct BetRow {
    QString num;
    db::BetKind kind = db::BetKind::H3;
    qint64 amount = 0;
    QString cus;

    bool operator==(const BetRow&) const = default;
};

struct Plan {
    QVector<BetRow> tball;       // in insert (id) order
    QVector<BetRow> tballcus;    // the mirror, in its own insert order
    QStringList logCounts;       // tblog rows for the local file, in order; empty: the entry writes no log row
    QString status;              // the status line Label4 after the entry; empty: leave it as it is
    QString refusal;             // bad input: the warning to show; such a plan writes nothing

    bool refused() const { return !refusal.isEmpty(); }
    bool writesRows() const { return !tball.isEmpty() || !tballcus.isEmpty(); }
    // The kinds whose totals the entry changes, in kind order.
    QList<db::BetKind> kindsTouched() const;
};

using Writer = Plan (*)(const EntryInput&);

// Status line texts.
QString enteredStatus(const QString& number);  // "ป้อน" + number + "สำเร็จ"
extern const QString kNothingWritten;          // status of an entry that wrote no row
// Refusal texts of bad input.
extern const QString kBadAmount;               // an amount that is not an optional "-" and digits
extern const QString kCustomerNameTooLong;     // cus holds at most 50 characters
QString amountOverCapMessage(int cap);         // "คุณป้อนข้อมูลเกิน" + cap

// An amount text read as the book reads it: an optional leading "-" and digits, within 32 bits.
enum class AmountCheck { Ok, Malformed, TooLarge };
struct Amount {
    AmountCheck check = AmountCheck::Malformed;
    qint64 value = 0;
};
Amount readAmount(const QString& text);

// Builds a plan with the common rules: validation before any row, the tballcus mirror, the status line.
class PlanBuilder {
public:
    explicit PlanBuilder(const EntryInput& in);

    // The amount of a text, or none after refusing the plan with the reason.
    std::optional<qint64> amount(const QString& text);
    void refuse(const QString& why);
    bool refused() const { return m_plan.refused(); }

    // One bet: its tball row, and its mirror row at the same place of tballcus while the index is above 0.
    void bet(db::BetKind kind, const QString& num, qint64 amount);
    void log(const QString& count);
    int tballRowCount() const { return m_plan.tball.size(); }

    // The finished plan; the status names shownNumber when rows are written, else says nothing was written.
    // A refused plan keeps no row.
    Plan finish(const QString& shownNumber);

private:
    const EntryInput& m_in;
    Plan m_plan;
};

// Runs a plan: every bet row on the bet file in one transaction (or inside the caller's, when one is open on
// it), and the log rows on the local file. When both are one file the log rows join that transaction; on
// another file (a LAN client entering into the server's file) they are committed right after the bet rows.
// A failing statement throws db::DbError with the database's text and leaves nothing of the plan; only a
// failure of that last commit on another file can leave the bet rows without their log row.
// A refused plan writes nothing. Returns the tball rows written.
int execute(const Plan& plan, db::Connection& bets, db::Connection& local);

} // namespace writers
