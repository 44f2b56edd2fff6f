/*
 * Exports per-number totals for three window classes that share one implementation and differ by
 * their row in kDesigns. Picking a kind stores it with its title in a static Choice, and
 * Button3Click() later reads that choice, loads the amounts and saves a sheet. Picking the
 * combined entry, where the window has one, builds and saves its workbook at once. Choices and
 * open-window pointers live in static arrays indexed by TotalsExport, so a choice outlives the
 * window that made it.
 */
#include "prize/totalsexport.h"

#include "db/sessioncontext.h"
#include "platform/platform.h"
#include "prize/prizefailure.h"
#include "prize/sheets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace prize {

using db::BetKind;

namespace {

// The texts are UTF-8 literals, turned into QString where they are used.
struct Design {
    const char* window;
    const char* caption;
    const char* prompt;
    TotalsSource source;
    const char* titleStem;    // before the kind's name
    const char* combinedTitle; // nullptr: no "รวม"
    const char* doneText;
};

// Indexed by the integer value of TotalsExport, so the rows must keep the order of that enum.
const Design kDesigns[3] = {
    {"Texport2", "ส่งออกยอดส่งล่าสุดไปExcel", "เลือกยอดส่ง", TotalsSource::Sent, "ยอดส่ง", "สรุปยอดส่งรวม",
     "ส่งออกข้อมูลเรียบร้อย"},
    {"Texcelnow", "ส่งออกยอดปัจจุบันไปExcel", "เลือกข้อมูล", TotalsSource::Current, "แสดงยอดปัจจุบัน", "สรุปยอดรวม",
     "ส่งออกข้อมูลยอดปัจจุบันเรียบร้อย"},
    {"Texportcut", "ส่งออกยอดเก็บล่าสุดไปExcel", "เลือกยอดเก็บ", TotalsSource::Kept, "ยอดเก็บ", nullptr,
     "ส่งออกข้อมูลเรียบร้อย"},
};

const Design& design(TotalsExport which) { return kDesigns[int(which)]; }

// What each window class chose in this run: the entry (0 none yet, else its position + 1) and the kind with the
// title it was chosen under.
struct Choice {
    int entry = 0;
    std::optional<BetKind> kind;
    QString title;
};
// Static storage, because the windows delete themselves on close and a member would lose the
// choice with them.
Choice& choice(TotalsExport which)
{
    static Choice choices[3];
    return choices[int(which)];
}

// Returns a reference to the slot itself, so that the constructor and destructor can assign
// through it.
TotalsExportWindow*& openWindow(TotalsExport which)
{
    static TotalsExportWindow* open[3] = {nullptr, nullptr, nullptr};
    return open[int(which)];
}

} // namespace

// Must stay in step with kindEntries(): a position in the combo box is turned into a kind through
// this array.
const std::array<BetKind, 10>& entryKinds()
{
    static const std::array<BetKind, 10> kinds = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                                                  BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};
    return kinds;
}

QStringList kindEntries(int variant)
{
    QStringList e = {QStringLiteral("3ตัวบน"), QStringLiteral("3ตัวโต๊ด"), QStringLiteral("3ตัวล่าง"),
                     QStringLiteral("2ตัวบน"), QStringLiteral("2ตัวล่าง"), QStringLiteral("คู่โต๊ด"),
                     QStringLiteral("วิ่งบน"),  QStringLiteral("วิ่งล่าง"), QStringLiteral("กลุ่ม4ตัว"),
                     QStringLiteral("กลุ่ม5ตัว")};
    // A variant renames entries in place and doesn't move them, so the positions still match
    // entryKinds(). Entry 8 is the kind H4 whether it reads "กลุ่ม4ตัว" or "หัว3ตัวโต๊ด".
    if (variant == 1) {
        e[5] = QStringLiteral("หัว2ตัว");
        e[8] = QStringLiteral("หัว3ตัวโต๊ด");
        e[9] = QStringLiteral("หัว3ตัว");
    } else if (variant == 2) {
        e[5] = QStringLiteral("2ตัวX");
    }
    return e;
}

QString totalsTitle(TotalsExport which, BetKind kind, int variant)
{
    QString name;
    switch (kind) {
    case BetKind::H3: name = QStringLiteral("3ตัวบน"); break;
    case BetKind::T3: name = QStringLiteral("3ตัวโต๊ด"); break;
    case BetKind::L3: name = QStringLiteral("3ตัวล่าง"); break;
    case BetKind::H2: name = QStringLiteral("2ตัวบน"); break;
    case BetKind::L2: name = QStringLiteral("2ตัวล่าง"); break;
    case BetKind::T2:
        // The leading space in the variant 2 name separates it from the stem: the sent totals
        // become "ยอดส่ง 2ตัวX".
        name = variant == 1 ? QStringLiteral("หัว2ตัว") : variant == 2 ? QStringLiteral(" 2ตัวX") : QStringLiteral("คู่โต๊ด");
        break;
    case BetKind::H1: name = QStringLiteral("วิ่งบน"); break;
    case BetKind::L1: name = QStringLiteral("วิ่งล่าง"); break;
    case BetKind::H4: name = variant == 1 ? QStringLiteral("หัว3ตัวโต๊ด") : QStringLiteral("4ตัว"); break;
    case BetKind::H5: name = variant == 1 ? QStringLiteral("หัว3ตัว") : QStringLiteral("5ตัว"); break;
    }
    // The stem comes from the window's design, so one kind has a different title in each window:
    // "ยอดส่ง3ตัวบน" for sent totals, "แสดงยอดปัจจุบัน3ตัวบน" for current ones.
    return QString::fromUtf8(design(which).titleStem) + name;
}

TotalsExportWindow::TotalsExportWindow(const db::SessionContext& session, TotalsExport which, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_which(which), m_work(db::File::make(session.workingConnectionString())),
      m_variant(session.settings().lotteryVariant), m_appFolder(session.appFolder())
{
    const Design& d = design(which);
    setObjectName(QLatin1String(d.window));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(d.caption));
    auto* box = new QVBoxLayout(this);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    // This entry shifts the kinds down by one, which c1Change() takes back out.
    if (hasCombined())
        c1->addItem(QStringLiteral("รวม"));
    c1->addItems(kindEntries(m_variant));
    c1->setPlaceholderText(QString::fromUtf8(d.prompt));
    // The box starts unselected even when a kind was chosen earlier in the run; Button3Click()
    // goes by the stored choice, not by the box.
    c1->setCurrentIndex(-1);
    Button3 = new QPushButton(QStringLiteral("ส่งออกข้อมูลExcel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    box->addWidget(c1);
    box->addWidget(Button3);
    connect(c1, &QComboBox::activated, this, &TotalsExportWindow::c1Change);
    connect(Button3, &QPushButton::clicked, this, &TotalsExportWindow::Button3Click);
    openWindow(which) = this;
}

TotalsExportWindow::~TotalsExportWindow()
{
    // The slot may already belong to a newer window of the same class, which must stay registered
    // when an older one is destroyed.
    if (openWindow(m_which) == this)
        openWindow(m_which) = nullptr;
}

TotalsExportWindow* TotalsExportWindow::instance(TotalsExport which) { return openWindow(which); }

void TotalsExportWindow::forgetChoices()
{
    for (TotalsExport w : {TotalsExport::Texport2, TotalsExport::Texcelnow, TotalsExport::Texportcut})
        choice(w) = Choice{};
}

void TotalsExportWindow::c1Change(int index)
{
    if (index < 0)
        return;
    Choice& c = choice(m_which);
    c.entry = index + 1;
    // The stored kind is left as it was, so Button3 afterwards still exports the kind chosen
    // before the combined sheet.
    if (hasCombined() && index == 0) {
        combinedSheet();
        return;
    }
    // With the combined entry at 0, index 4 means entryKinds()[3], which is H2; in Texportcut,
    // which lacks that entry, H2 is at index 3.
    const BetKind kind = entryKinds()[hasCombined() ? index - 1 : index];
    c.kind = kind;
    c.title = totalsTitle(m_which, kind, m_variant);
}

void TotalsExportWindow::Button3Click()
{
    const Choice& c = choice(m_which);
    // Holds until a kind has been picked in this window class; picking the combined entry doesn't
    // count.
    if (!c.kind) {
        platform::dialogs().message(QStringLiteral("กรุณาเลือกข้อมูลก่อน"), platform::BoxKind::Confirmation);
        return;
    }
    Workbook book;
    try {
        // The amounts are read now, not when the kind was chosen, while the title is the one
        // stored with the choice. A database error leaves before anything is saved.
        layTotalsSheet(book.sheet(QStringLiteral("Sheet1")), kindAmounts(*m_work, design(m_which).source, *c.kind),
                       c.title);
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านยอดไม่ได้"), e);
        return;
    }
    if (saveAndOpen(book, exportPath(m_appFolder, c.title.trimmed())))
        platform::dialogs().message(QString::fromUtf8(design(m_which).doneText), platform::BoxKind::Confirmation);
}

// Reached only when hasCombined() is true; Texportcut has no combinedTitle to name the file with.
void TotalsExportWindow::combinedSheet()
{
    std::array<QList<NumberAmounts>, 3> sections;
    try {
        // The three sections are read before the workbook is made, so a failure in the last one
        // leaves no partly filled file.
        for (int s = 0; s < 3; ++s)
            sections[s] = combinedSection(*m_work, design(m_which).source, s);
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านยอดไม่ได้"), e);
        return;
    }
    Workbook book;
    layCombinedSheet(book.sheet(QStringLiteral("Sheet1")), sections);
    // The result isn't needed: saveAndOpen() reports its own failures, and this path has no
    // closing message.
    saveAndOpen(book, exportPath(m_appFolder, QString::fromUtf8(design(m_which).combinedTitle)));
}

} // namespace prize
