#pragma once
// The three windows of "(4)แสดงยอดExcel" that put per-number totals into a workbook, one class over the table of
// what they differ in: Texport2 (the latest sent amounts), Texcelnow (the current book), Texportcut (the latest kept
// amounts). Each offers one kind as a two-column sheet; the first two also all kinds on one sheet ("รวม"), built from
// the tables as they are when it is chosen. The kind chosen stays chosen for the rest of the run, per window.
#include "db/connection.h"
#include "db/kinds.h"
#include "prize/exportstore.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QPushButton;

namespace db {
class SessionContext;
}

namespace prize {

enum class TotalsExport { Texport2, Texcelnow, Texportcut };

// The sheet title of a kind ("ยอดเก็บ3ตัวบน"), by window and lottery variant.
QString totalsTitle(TotalsExport which, db::BetKind kind, int lotteryVariant);
// The kind entries of c1 in a variant, in db order h3 t3 l3 h2 l2 t2 h1 l1 h4 h5 (without "รวม").
QStringList kindEntries(int lotteryVariant);
// The kinds in the order of those entries.
const std::array<db::BetKind, 10>& entryKinds();

class TotalsExportWindow : public QWidget {
    Q_OBJECT
public:
    TotalsExportWindow(const db::SessionContext& session, TotalsExport which, QWidget* parent = nullptr);
    ~TotalsExportWindow() override;
    // The open window of that class, or nullptr.
    static TotalsExportWindow* instance(TotalsExport which);
    // Forgets what each class had chosen (a new program run; the tests).
    static void forgetChoices();

    QComboBox* c1 = nullptr;
    QPushButton* Button3 = nullptr; // "ส่งออกข้อมูลExcel"

    void c1Change(int index);
    void Button3Click();

    TotalsExport which() const { return m_which; }
    bool hasCombined() const { return m_which != TotalsExport::Texportcut; }

private:
    void combinedSheet();

    TotalsExport m_which;
    db::FileRef m_work;
    int m_variant = 0;
    QString m_appFolder;
};

} // namespace prize
