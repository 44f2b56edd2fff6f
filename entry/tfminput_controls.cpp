// The controls of the entry form and their places on the panel pn8.
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/autocutcontroller.h"
#include "entry/entryoptions.h"
#include "entry/newspage.h"
#include "entry/statusstrip.h"
#include "entry/hundredpanel.h"
#include "entry/totalsmodel.h"
#include "entry/totalspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace entry {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* l = make<QLabel>(parent, name, x, y, w, h);
    l->setText(text);
    return l;
}

// Every box is 22 pixels high. The tick is set before the constructor calls connectHandlers, so a
// starting state never reaches a handler such as the one that stores chktran's state.
QCheckBox* box(QWidget* parent, const char* name, const QString& text, int x, int y, int w, bool ticked)
{
    auto* c = make<QCheckBox>(parent, name, x, y, w, 22);
    c->setText(text);
    c->setChecked(ticked);
    return c;
}

} // namespace

// Runs in the constructor after m_session and m_transfer are set, and before connectHandlers and
// FormCreate, which use what is built here. The order inside matters: the parts take each other by
// reference or pointer, so totalsModel must exist before the grids, the panels and the automatic
// cut, and Label1 before the options.
void Tfminput::buildControls()
{
    setObjectName(QStringLiteral("fminput"));
    setWindowTitle(QStringLiteral("ป้อนข้อมูล"));
    resize(1040, 685);

    // All places below are relative to pn8, so FormCreate can centre the whole form by moving this
    // one panel. Its sum uses the same width of 1040: on a screen 1920 wide the panel lands at x =
    // 440.
    pn8 = make<QWidget>(this, "pn8", 0, 0, 1040, 685);
    // The grids read the totals again when the clerk leaves them.
    totalsModel = new TotalsModel(this);

    // Version, clock, start hint.
    m_status = new StatusStrip(pn8, this);

    // The mode pages with their buttons.
    m_modes = new ModePanel(*m_session, *this, pn8);
    m_modes->move(4, 28);

    // Mode caption and the entry fields.
    Label1 = label(pn8, "Label1", QStringLiteral("กรุณาเลือกวิธีการป้อนข้อมูลF1-F9หรือกดลูกศรขึ้น-ลง"), 4, 142, 760, 26);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = label(pn8, "Label2", QStringLiteral("เลข"), 4, 170, 185, 20);
    l1 = label(pn8, "l1", QStringLiteral("จำนวน"), 196, 170, 185, 20);
    l2 = label(pn8, "l2", QStringLiteral("จำนวน"), 388, 170, 223, 20);

    // Starts from Label1's font, already bold and 4 points larger, so the fields end 10 points
    // above the default: 9 becomes 19.
    QFont entryFont = Label1->font();
    entryFont.setPointSize(entryFont.pointSize() + 6);
    num = make<QLineEdit>(pn8, "num", 4, 192, 185, 40);
    num->setPlaceholderText(QStringLiteral("ป้อนตัวเลข"));
    n1 = make<QLineEdit>(pn8, "n1", 196, 192, 185, 40);
    n1->setPlaceholderText(QStringLiteral("ป้อนเงิน"));
    n2 = make<QLineEdit>(pn8, "n2", 388, 192, 223, 40);
    // Shares the right end of n2's place (388 + 223 = 502 + 109 = 611), so it stays hidden until a
    // mode needs both fields.
    nu3 = make<QLineEdit>(pn8, "nu3", 502, 192, 109, 40);
    nu3->hide();
    for (QLineEdit* e : {num, n1, n2, nu3})
        e->setFont(entryFont);
    cb1 = box(pn8, "cb1", QStringLiteral("บน"), 196, 234, 90, true);
    cb2 = box(pn8, "cb2", QStringLiteral("ล่าง/กลับ"), 388, 234, 120, true);
    // Shown only by the modes that offer a half mode.
    cb1->hide();
    cb2->hide();

    Label4 = label(pn8, "Label4", QStringLiteral("กำลังเตรียมข้อมูล"), 620, 170, 300, 20);
    Label25 = label(pn8, "Label25", QString(), 930, 170, 100, 20);
    pg1 = make<QProgressBar>(pn8, "pg1", 620, 214, 200, 16);
    gu1 = make<QProgressBar>(pn8, "gu1", 830, 214, 200, 16);
    // Both bars take percent; Timer2Timer copies pg1's value to gu1 on each tick.
    for (QProgressBar* p : {pg1, gu1}) {
        p->setRange(0, 100);
        p->setValue(0);
    }

    // Customer, sheet and rows shown.
    m_customers = new CustomerChoice(*m_session, pn8);
    m_customers->setGeometry(620, 234, 416, 24);

    // Options and the key sounds' state.
    m_options = new EntryOptions(*m_session, pn8, Label1, this);
    // FormCreate shows this box and the send button only on a LAN client that keys locally.
    chktran = box(pn8, "chktran", QStringLiteral("Checkการถ่ายโอน"), 500, 262, 150, false);
    tran = make<QPushButton>(pn8, "tran", 656, 260, 220, 28);
    tran->setText(QStringLiteral("ถ่ายโอนข้อมูลไปที่Server"));
    BitBtn3 = make<QPushButton>(pn8, "BitBtn3", 880, 260, 156, 28);
    BitBtn3->setText(QStringLiteral("&ยกเลิกการป้อนข้อมูล"));

    // The bet grid and the backup grid.
    m_grids = new BookGrids(*totalsModel, *m_transfer, pn8);
    m_grids->move(4, 296);

    // The 100-number panel over the grids, the totals beside them.
    Panel7 = new HundredPanel(*totalsModel, pn8);
    // Created after the grids at the same corner, so it is stacked above them when shown. It ends
    // at x = 644, just short of the totals at 652.
    Panel7->setGeometry(4, 296, 640, 386);
    Panel7->hide();
    m_totals = new TotalsPanel(*totalsModel, pn8);
    m_totals->move(652, 300);
    Label16 = label(pn8, "Label16", QString(), 900, 300, 136, 24);
    Label21 = label(pn8, "Label21", QStringLiteral("ตัดยอดอัตโนมัติ"), 900, 330, 136, 24);
    pg2 = make<QProgressBar>(pn8, "pg2", 900, 356, 136, 16);

    m_news = new NewsPage(pn8, this);

    Timer2 = new ui::EnabledTimer(1000, true, this);
    Timer9 = new ui::EnabledTimer(2000, true, this);
    Timer10 = new ui::EnabledTimer(2000, false, this);

    autoCut = new AutoCutController(*totalsModel, this);
    // Must stay last: it reads the field pointers and dereferences the parts at once, and the
    // field pointers have no value before they are assigned above.
    m_keys = new KeyLine({num, n1, n2, nu3, Label1, l1, l2, Label4, cb1, cb2, pg1},
                         {*m_session, *this, *m_modes, *m_options, *m_transfer, *m_totals, *m_grids}, this);
}

} // namespace entry
