#pragma once
// The writer core: a writer turns one keyed entry into a Plan (the rows it writes, in order), and execute()
// runs a plan on the book as one operation. Writers touch no database, so they are tested as tables of cases.
#include "db/connection.h"
#include "db/kinds.h"
#include "writers/closedlist.h"
#include "writers/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace writers {

// A set of bet kinds, one bit per db::BetKind.
using KindSet = quint16;
constexpr KindSet kindBit(db::BetKind k) { return KindSet(1u << static_cast<int>(k)); }
QList<db::BetKind> kindsOf(KindSet s);

// What the last All-in-One entry wrote (LastAllInOneKind); None before the first one.
enum class AllInOneKind : quint8 {
    None = 0,
    RunTop = 1,
    Tod3 = 2,
    Top3 = 3,
    Group4 = 4,
    Group5 = 5,
    TopTod3 = 6,
    TopBottom3 = 7,
    Bottom3 = 8,
};

// The entry fields of the form.
enum class Field : quint8 { None, Num, N1, N2, Nu3 };

// What the entry form holds when the Enter that completes an entry reaches the writer, captured once.
struct EntryInput {
    struct Fields {
        QString num;             // as keyed (X for the wildcard)
        QString n1, n2, nu3;     // amount texts as typed; the key handler has put "0" into empty ones
    } fields;
    struct Customer {
        QString name;            // SelectedCustomerName: cus of every row
        int index = 1;           // SelectedCustomerIndex: above 0 mirrors every row into tballcus
    } customer;
    struct Book {
        QString todKey;          // TodKey: the stored form of a 3-tod number
        QString todGroupSplit = QStringLiteral("0"); // back5: "0" stores groups with their characters sorted
        int lotteryVariant = 0;  // back13
        int maxAmountPerEntry = 0; // MaxAmountPerEntry: named in the refusal of an amount too large to read
        bool closedNumberCheck = false; // ClosedNumberCheck: a writer's own closed-number lookups refuse
        ClosedNumberList closed; // numlimit2 as it stood before the entry, read while closedNumberCheck is on
    } book;
    // Every option box of the entry pages.
    struct Boxes {
        bool f2c = false, f4c = false, f7c = false, f7c2 = false; // Normal page
        bool cb1 = false, cb2 = false;                            // the half-mode boxes
        bool cip = false, autorun = false;                        // Autoinput, Autorun
        bool cbtl = false; // the chat-line import's amount order: three amounts read top/bottom/tod
    } boxes;
    AllInOneKind lastAllInOne = AllInOneKind::None; // LastAllInOneKind before this entry
};

// What the form changes after an entry besides its grid and totals, applied by the form in one place.
struct FormEffects {
    std::optional<AllInOneKind> lastAllInOne; // LastAllInOneKind; none: left as it was
    std::optional<QString> label1;            // the mode caption
    std::optional<QString> l1;                // the caption of the first amount field
    QList<Field> cleared;                     // fields emptied

    bool operator==(const FormEffects&) const = default;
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

// The per-entry scratch tables of the permutation set writers (StagingTables); their names come from this list.
enum class StagingTable : quint8 { None, Tball24, Tball64, Tball60, Tball120, Tball220 };
QString stagingTableName(StagingTable t); // "tball24" ...; empty for None

// What an entry leaves in its staging table: execute empties the table and inserts these rows (num, the amount
// in h and again in rep, cus, codeins) in the entry's own transaction on the bet file, so that entries of two PCs
// on one file never mix their rows there.
struct Staging {
    StagingTable table = StagingTable::None;
    QVector<BetRow> rows;        // every arrangement, repeats included

    bool operator==(const Staging&) const = default;
};

struct Plan {
    QVector<BetRow> tball;       // in insert (id) order
    QVector<BetRow> tballcus;    // the mirror, in its own insert order
    QStringList logCounts;       // tblog rows for the local file, in order; empty: the entry writes no log row
    Staging staging;             // the staging table left behind; None: no staging table is touched
    QString status;              // the status line Label4 after the entry; empty: leave it as it is
    QString refusal;             // bad input: the warning to show; such a plan writes nothing
    FormEffects effects;         // applied whether the plan writes or is refused

    bool refused() const { return !refusal.isEmpty(); }
    bool writesRows() const { return !tball.isEmpty() || !tballcus.isEmpty(); }
    // The kinds whose totals the entry changes.
    KindSet kindsTouched() const;
};

using Writer = Plan (*)(const EntryInput&);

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
    explicit PlanBuilder(EntryInput in);
    const EntryInput& input() const { return m_in; }

    // The amount of a text, or none after refusing the plan with the reason.
    std::optional<qint64> amount(const QString& text);
    void refuse(const QString& why);
    bool refused() const { return m_plan.refused(); }

    // One bet: its tball row, and its mirror row at the same place of tballcus while the index is above 0.
    void bet(db::BetKind kind, const QString& num, qint64 amount);
    void log(const QString& count);
    // One arrangement into the plan's staging table (one table per plan).
    void stage(StagingTable table, db::BetKind kind, const QString& num, qint64 amount);
    int tballRowCount() const { return m_plan.tball.size(); }
    FormEffects& effects() { return m_plan.effects; }

    // The finished plan; the status names shownNumber when rows are written, else says nothing was written.
    // A refused plan keeps no row.
    Plan finish(const QString& shownNumber);

private:
    const EntryInput m_in;
    Plan m_plan;
};

} // namespace writers
