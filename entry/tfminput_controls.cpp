// The controls of the entry form and their places on the panel pn8.
#include "entry/tfminput.h"
#include "entry/autocutcontroller.h"
#include "entry/hundredpanel.h"
#include "entry/totalsmodel.h"
#include "entry/totalspanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>

namespace entry {

namespace {

template <class W>
W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h)
{
    auto* l = make<QLabel>(parent, name, x, y, w, h);
    l->setText(text);
    return l;
}

QPushButton* modeButton(QWidget* page, const char* name, const char* caption, int col, int row)
{
    auto* b = make<QPushButton>(page, name, 4 + col * 126, 4 + row * 34, 122, 30);
    b->setText(QString::fromUtf8(caption));
    return b;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text, int x, int y, int w, bool ticked)
{
    auto* c = make<QCheckBox>(parent, name, x, y, w, 22);
    c->setText(text);
    c->setChecked(ticked);
    return c;
}

// A named page added to a page control.
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    tabs->addTab(w, caption);
    return w;
}

} // namespace

void Tfminput::buildControls()
{
    setObjectName(QStringLiteral("fminput"));
    setWindowTitle(QStringLiteral("ป้อนข้อมูล"));
    resize(1040, 685);

    pn8 = make<QWidget>(this, "pn8", 0, 0, 1040, 685);
    // The grids read the totals again when the clerk leaves them.
    totalsModel = new TotalsModel(this);

    // Version, clock, key sounds.
    Panel5 = make<QFrame>(pn8, "Panel5", 4, 2, 200, 24);
    Panel5->setAutoFillBackground(true);
    Label3 = label(Panel5, "Label3", QString(), 4, 2, 192, 20);
    Label5 = label(pn8, "Label5", QStringLiteral("00:00:00"), 960, 2, 76, 22);
    QPalette clock = Label5->palette();
    clock.setColor(QPalette::WindowText, Qt::blue);
    Label5->setPalette(clock);
    Label22 = label(pn8, "Label22", QStringLiteral("ปิด/เปิด-เสียง"), 840, 2, 116, 22);

    // The four mode pages, in the order Sets, Head, Normal, Stock.
    p2 = make<QTabWidget>(pn8, "p2", 4, 28, 1032, 110);
    TabSheet3 = page(p2, "TabSheet3", QStringLiteral("ชุด"));
    TabSheet5 = page(p2, "TabSheet5", QStringLiteral("หัว"));
    TabSheet6 = page(p2, "TabSheet6", QStringLiteral("ปกติ"));
    TabSheet4 = page(p2, "TabSheet4", QStringLiteral("หุ้น"));

    f1 = modeButton(TabSheet6, "f1", "3ตัวชุด-กลุ่ม(F1)", 0, 0);
    f2 = modeButton(TabSheet6, "f2", "3ตัวบน+โต๊ด(F2)", 1, 0);
    f3 = modeButton(TabSheet6, "f3", "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", 2, 0);
    f4 = modeButton(TabSheet6, "f4", "2บนกลับ-3ตรงชุด(F4)", 3, 0);
    f5 = modeButton(TabSheet6, "f5", "วิ่ง-2ตัวล่าง+กลับ(F5)", 4, 0);
    f6 = modeButton(TabSheet6, "f6", "2ตัวบน+ล่าง(F6)", 0, 1);
    f7 = modeButton(TabSheet6, "f7", "รวม(F7)", 1, 1);
    f81 = modeButton(TabSheet6, "f81", "2ตัวบน-ล่าง/กลับ(F8)", 2, 1);
    f91 = modeButton(TabSheet6, "f91", "All in One(F9)", 3, 1);
    f100 = modeButton(TabSheet6, "f100", "รวมล่าง (F10)", 4, 1);
    f4c = box(TabSheet6, "f4c", QStringLiteral("ตรง+กลับ"), 640, 4, 180, false);
    f7c = box(TabSheet6, "f7c", QStringLiteral("บน+ล่าง+โต๊ด"), 640, 28, 180, false);
    f2c = box(TabSheet6, "f2c", QStringLiteral("แยกกลุ่มตัวโต๊ด"), 830, 4, 180, false);
    f2c->setEnabled(false);
    f7c2 = box(TabSheet6, "f7c2", QStringLiteral("2ตัวบน+ล่าง"), 830, 28, 180, true);

    f8 = modeButton(TabSheet4, "f8", "รูดคู่(F1)", 0, 0);
    f9 = modeButton(TabSheet4, "f9", "รูดหน้า+หลัง(F2)", 1, 0);
    f10 = modeButton(TabSheet4, "f10", "เลขคี่+เลขคู่(F3)", 2, 0);
    f111 = modeButton(TabSheet4, "f111", "2ตัว+กลับ(F4)", 3, 0);
    f113 = modeButton(TabSheet4, "f113", "19ประตู(F5)", 4, 0);
    f112 = modeButton(TabSheet4, "f112", "เลขพี่น้อง(F6)", 0, 1);
    ft10 = modeButton(TabSheet4, "ft10", "เลขรวม10(F7)", 1, 1);
    ft11 = modeButton(TabSheet4, "ft11", "เลขWin3-8 ตัว(F8)", 2, 1);
    cb100 = modeButton(TabSheet4, "cb100", "แสดง100ตัวเลข", 4, 1);

    hn1 = modeButton(TabSheet5, "hn1", "2ตัวหัว-3ตัวชุด(F1)", 0, 0);
    hn2 = modeButton(TabSheet5, "hn2", "3ตัวหัว+หัวโต๊ด(F2)", 1, 0);
    hn3 = modeButton(TabSheet5, "hn3", "3ตัวหัว+3ตัวท้าย(F3)", 2, 0);
    hn5 = modeButton(TabSheet5, "hn5", "3ตัวหัว+ท้าย+โต๊ด(F4)", 3, 0);
    hn6 = modeButton(TabSheet5, "hn6", "3ตัวชุดหัว+ชุดท้าย(F5)", 4, 0);
    hn4 = modeButton(TabSheet5, "hn4", "2ตัวหัว+กลับ(F6)", 0, 1);
    hn7 = modeButton(TabSheet5, "hn7", "4ตัว=>หัว24ชุด(F7)", 1, 1);

    f13 = modeButton(TabSheet3, "f13", "4ตัว=>3ตัวบน24ชุด", 0, 0);
    f14 = modeButton(TabSheet3, "f14", "3ตัวล่างชุด", 1, 0);
    f15 = modeButton(TabSheet3, "f15", "2ตัว=>3ตัวบน54ชุด", 2, 0);
    f16 = modeButton(TabSheet3, "f16", "5ตัว=>3ตัวบน60ชุด", 3, 0);
    f17 = modeButton(TabSheet3, "f17", "6ตัว=>3ตัวบน120ชุด", 0, 1);
    f18 = modeButton(TabSheet3, "f18", "7ตัว=>3ตัวบน210ชุด", 1, 1);
    f19 = modeButton(TabSheet3, "f19", "19ประตูบน+ล่าง", 2, 1);
    f204 = modeButton(TabSheet3, "f204", "4ตัว=>4ตัว24ชุด", 3, 1);

    // Mode caption and the entry fields.
    Label1 = label(pn8, "Label1", QStringLiteral("กรุณาเลือกวิธีการป้อนข้อมูลF1-F9หรือกดลูกศรขึ้น-ลง"), 4, 142, 760, 26);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = label(pn8, "Label2", QStringLiteral("เลข"), 4, 170, 185, 20);
    l1 = label(pn8, "l1", QStringLiteral("จำนวน"), 196, 170, 185, 20);
    l2 = label(pn8, "l2", QStringLiteral("จำนวน"), 388, 170, 223, 20);

    QFont entryFont = Label1->font();
    entryFont.setPointSize(entryFont.pointSize() + 6);
    num = make<QLineEdit>(pn8, "num", 4, 192, 185, 40);
    num->setPlaceholderText(QStringLiteral("ป้อนตัวเลข"));
    n1 = make<QLineEdit>(pn8, "n1", 196, 192, 185, 40);
    n1->setPlaceholderText(QStringLiteral("ป้อนเงิน"));
    n2 = make<QLineEdit>(pn8, "n2", 388, 192, 223, 40);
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
    Label24 = label(pn8, "Label24", QStringLiteral("กด F1-F10 เลือกวิธีการป้อน"), 620, 192, 300, 20);
    Label25 = label(pn8, "Label25", QString(), 930, 170, 100, 20);
    pg1 = make<QProgressBar>(pn8, "pg1", 620, 214, 200, 16);
    gu1 = make<QProgressBar>(pn8, "gu1", 830, 214, 200, 16);
    for (QProgressBar* p : {pg1, gu1}) {
        p->setRange(0, 100);
        p->setValue(0);
    }

    // Customer, sheet and rows shown.
    Label19 = label(pn8, "Label19", QStringLiteral("เลือกชื่อ"), 620, 236, 60, 22);
    dbc1 = make<QComboBox>(pn8, "dbc1", 680, 234, 180, 24);
    dbc1->setEditable(true);
    ComboBox1 = make<QComboBox>(pn8, "ComboBox1", 866, 234, 110, 24);
    ComboBox2 = make<QComboBox>(pn8, "ComboBox2", 980, 234, 56, 24);
    ComboBox2->setEditable(true);
    ComboBox2->addItems({"10", "30", "50", "100", "200", "500", "1000", "2000", "3000", "4000", "5000", "6000",
                         "7000", "8000", "9000", "10000", "15000", "20000"});

    // Options.
    cbsound = box(pn8, "cbsound", QStringLiteral("เสียง"), 4, 262, 80, true);
    autorun = box(pn8, "autorun", QStringLiteral("Autorun"), 88, 262, 90, false);
    cip = box(pn8, "cip", QStringLiteral("Autoinput"), 182, 262, 100, false);
    nameGroup = make<QGroupBox>(pn8, "GroupBox1", 290, 252, 200, 40);
    nameGroup->setTitle(QStringLiteral("เตือนการเลือกชื่อ"));
    r1 = make<QRadioButton>(nameGroup, "r1", 8, 16, 90, 20);
    r1->setText(QStringLiteral("เตือน"));
    r2 = make<QRadioButton>(nameGroup, "r2", 100, 16, 90, 20);
    r2->setText(QStringLiteral("ไม่เตือน"));
    r2->setChecked(true);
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
    Panel7->setGeometry(4, 296, 640, 386);
    Panel7->hide();
    m_totals = new TotalsPanel(*totalsModel, pn8);
    m_totals->move(652, 300);
    Label16 = label(pn8, "Label16", QString(), 900, 300, 136, 24);
    Label21 = label(pn8, "Label21", QStringLiteral("ตัดยอดอัตโนมัติ"), 900, 330, 136, 24);
    pg2 = make<QProgressBar>(pn8, "pg2", 900, 356, 136, 16);

    // The maker's news page.
    web1 = make<QTextBrowser>(pn8, "web1", 652, 600, 384, 82);
    web1->setOpenLinks(false);

    Timer1 = new EnabledTimer(6000, false, this);
    Timer2 = new EnabledTimer(1000, true, this);
    Timer9 = new EnabledTimer(2000, true, this);
    Timer10 = new EnabledTimer(2000, false, this);

    autoCut = new AutoCutController(*totalsModel, this);
}

} // namespace entry
