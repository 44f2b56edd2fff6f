/*
 * Runs the prize check window. Button1 clears the old results, validates the fields and starts
 * Timer1; a second later the fields are read again, the check runs and its outcome is shown. The
 * check, the filling of the kept tables and the winners lists run inside busy(), during which a
 * close is only noted and carried out afterwards. Closing stores the draw fields as typed. Screen
 * rows and db::BetKind order differ, so values held per kind are reached through rowKinds().
 */
#include "prize/tcheck.h"

#include "db/sessioncontext.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "prize/prizefailure.h"
#include "prize/sheets.h"
#include "prize/tcheckre.h"
#include "shell/safetycopy.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace prize {

using db::BetKind;

namespace {

// Held in a function-local static so that it exists at the first call, whenever that comes, and
// outlives any one window.
std::function<void(Tcheck&)>& customerCheckOpener()
{
    static std::function<void(Tcheck&)> opener;
    return opener;
}

// The row captions of variant 0, in screen order.
const char* kCaptions[10] = {"3ตัวบน", "3ตัวโต๊ด", "3ตัวล่าง", "2ตัวบน", "2ตัวล่าง",
                             "คู่โต๊ด", "วิ่งบน",   "วิ่งล่าง", "กลุ่ม4ตัว", "กลุ่ม5ตัว"};

// Takes a screen row, not a kind. Variants 1 and 2 rename a few rows and the rest fall through to
// the captions of variant 0, so row 5 has a different caption in each of the three.
QString rowCaption(int row, int variant)
{
    if (variant == 1 && row == 5)
        return QStringLiteral("หัว2ตัว");
    if (variant == 1 && row == 8)
        return QStringLiteral("หัว3ตัวโต๊ด");
    if (variant == 1 && row == 9)
        return QStringLiteral("หัว3ตัว");
    if (variant == 2 && row == 5)
        return QStringLiteral("2ตัวx");
    return QString::fromUtf8(kCaptions[row]);
}

QLineEdit* field(QWidget* parent, const QString& name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

// Rows 4 and 5 are L2 and T2, while the kinds run T2, L2. Indexing a PerKind by the row itself
// would swap these two.
const std::array<BetKind, 10>& Tcheck::rowKinds()
{
    static const std::array<BetKind, 10> rows = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                                                 BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};
    return rows;
}

// Works before or after the window is opened: build() reads the stored opener, and a window
// already open has its button updated here. An empty function disables the button.
void Tcheck::setCustomerCheckOpener(std::function<void(Tcheck&)> opener)
{
    customerCheckOpener() = std::move(opener);
    if (Tcheck* w = instance())
        w->BitBtn1->setEnabled(bool(customerCheckOpener()));
}

Tcheck::Tcheck(const db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_work(db::File::make(session.workingConnectionString())),
      m_variant(session.settings().lotteryVariant), m_appFolder(session.appFolder())
{
    setObjectName(QStringLiteral("Tcheck"));
    // An accepted close deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("หน้าตรวจรางวัล"));
    // The fields must exist before load() fills them, and build() itself relies on m_variant from
    // the initialiser list.
    build();
    load();
    Timer2->start();
}

Tcheck::~Tcheck() = default;

void Tcheck::build()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("ตรวจรางวัล(ประมวลผลตามยอดที่เก็บ)"), this);
    grid->addWidget(heading, 0, 0, 1, 6);

    grid->addWidget(new QLabel(QStringLiteral("ป้อนผลการออกรางวัล"), this), 1, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        const DrawField& f = drawFields()[i];
        draw[i] = field(this, QStringLiteral("Edit%1").arg(i + 1), false);
        draw[i]->setMaxLength(f.length);
        // Digits only: nothing else can reach the check or the stored result.
        draw[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(f.length)), draw[i]));
        // The same four fields as in the loop of eventFilter; the two bounds belong together.
        if (i < 4)
            draw[i]->installEventFilter(this);
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), this), 2, i);
        grid->addWidget(draw[i], 3, i);
    }

    const char* heads[4] = {"%ส่วนลด", "ยอดที่เก็บ", "ยอดที่จ่าย", "สรุป"};
    for (int j = 0; j < 4; ++j)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[j]), this), 4, 2 + j);
    for (int r = 0; r < 10; ++r) {
        rowLabels[r] = new QLabel(rowCaption(r, m_variant), this);
        rowLabels[r]->setObjectName(QStringLiteral("Label%1").arg(4 + r));
        discount[r] = field(this, QStringLiteral("Edit%1").arg(7 + r), false);
        takings[r] = field(this, QStringLiteral("Edit%1").arg(17 + r), true);
        payout[r] = field(this, QStringLiteral("Edit%1").arg(27 + r), true);
        result[r] = field(this, QStringLiteral("Edit%1").arg(37 + r), true);
        grid->addWidget(rowLabels[r], 5 + r, 0, 1, 2);
        grid->addWidget(discount[r], 5 + r, 2);
        grid->addWidget(takings[r], 5 + r, 3);
        grid->addWidget(payout[r], 5 + r, 4);
        grid->addWidget(result[r], 5 + r, 5);
    }
    Label21 = new QLabel(QStringLiteral("สรุปผลรวม"), this);
    Label21->setObjectName(QStringLiteral("Label21"));
    Edit47 = field(this, QStringLiteral("Edit47"), true);
    grid->addWidget(Label21, 15, 4);
    grid->addWidget(Edit47, 15, 5);

    pg1 = new QProgressBar(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->setRange(0, 100);
    pg1->setValue(0);
    grid->addWidget(pg1, 16, 0, 1, 6);

    Button1 = new QPushButton(QStringLiteral("ตรวจรางวัล"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("หาค่า%ส่วนลดแบบเฉลี่ย"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("ตัดยอดปัจจุบันเก็บทั้งหมด"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    grid->addWidget(Button1, 17, 0, 1, 2);
    grid->addWidget(Button2, 17, 2, 1, 2);
    grid->addWidget(Button3, 17, 4, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("ตรวจรางวัลแยกตามชื่อ"), this), 18, 0, 1, 6);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    // Entry 0 is the workbook of all kinds, and the kinds follow in screen order from 1. c1Change
    // depends on this when it takes index - 1 as the row.
    c1->addItem(QStringLiteral("ตรวจแบบรวมโดยExcel"));
    for (const char* caption : kCaptions)
        c1->addItem(QString::fromUtf8(caption));
    c1->setPlaceholderText(QStringLiteral("เลือกชนิดข้อมูล"));
    // Nothing is chosen at the start, so the placeholder shows.
    c1->setCurrentIndex(-1);
    c1->setVisible(m_variant == 0);
    BitBtn1 = new QPushButton(QStringLiteral("สรุปบัญชีรายชื่อ"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setEnabled(bool(customerCheckOpener()));
    grid->addWidget(c1, 19, 0, 1, 3);
    grid->addWidget(BitBtn1, 19, 3, 1, 3);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true); // a check never repeats, whatever ends it
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500000);
    Timer2->setSingleShot(true);

    connect(Button1, &QPushButton::clicked, this, &Tcheck::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcheck::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tcheck::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tcheck::BitBtn1Click);
    // activated comes only from the user's choice, and also when the same entry is picked again,
    // so one list can be opened twice in a row.
    connect(c1, &QComboBox::activated, this, &Tcheck::c1Change);
    connect(Timer1, &QTimer::timeout, this, &Tcheck::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tcheck::Timer2Timer);
}

// Runs once, from the constructor. Without a checkdata row the draw fields stay empty. After a
// read error the rates hold no value, so checkInput refuses every check until the window is opened
// anew.
void Tcheck::load()
{
    try {
        if (const auto d = readDraw(*m_work)) {
            const QString texts[6] = {d->firstPrize,     d->bottomTwo,      d->bottomThree[0],
                                      d->bottomThree[1], d->bottomThree[2], d->bottomThree[3]};
            for (int i = 0; i < 6; ++i)
                draw[i]->setText(texts[i]);
        }
        const PerKind<QString> discounts = readDiscounts(*m_work);
        const PerKind<QString> rates = readRates(*m_work);
        for (int r = 0; r < 10; ++r) {
            const int k = int(rowKinds()[r]);
            // A table without its row reads as 0.
            discount[r]->setText(discounts[k].isEmpty() ? QStringLiteral("0") : discounts[k].trimmed());
            // An unreadable rate is kept as nullopt instead of 0, so that checkInput can refuse it
            // and no payout is worked out with a wrong rate.
            m_rates[k] = rates[k].isEmpty() ? std::optional<int>(0) : db::settingtext::wholeNumber(rates[k]);
        }
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านผลรางวัลและอัตราการจ่ายไม่ได้"), e);
    }
}

Draw Tcheck::typedDraw() const
{
    return Draw::typed(draw[0]->text(), draw[1]->text(),
                       {draw[2]->text(), draw[3]->text(), draw[4]->text(), draw[5]->text()});
}

// The filter sees the release before the field does, so the selection is queued with a zero timer
// to run after the field's own handling. The event is passed on unchanged.
bool Tcheck::eventFilter(QObject* watched, QEvent* e)
{
    // A click on a draw field selects its text, so typing replaces it and nothing is lost by a stray click.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 4; ++i)
            if (watched == draw[i])
                QTimer::singleShot(0, draw[i], &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, e);
}

// Stops at the first refusal, so the clerk gets one message at a time: the draw first, then for
// each row its discount and its rate. A refused rate moves no focus, as this window has no field
// for it.
std::optional<PrizeCheckInput> Tcheck::checkInput()
{
    PrizeCheckInput in;
    in.draw = typedDraw();
    in.lotteryVariant = m_variant;
    if (const auto refused = refusedField(in.draw)) {
        platform::dialogs().refuse(refusalText(*refused));
        draw[*refused]->setFocus();
        draw[*refused]->selectAll();
        return std::nullopt;
    }
    for (int r = 0; r < 10; ++r) {
        const int k = int(rowKinds()[r]);
        const auto d = db::settingtext::wholeNumber(discount[r]->text());
        // Both limits are allowed: 0 and 100 pass, while -1, 101 and text that is no whole number
        // are refused.
        if (!d || *d < 0 || *d > 100) {
            platform::dialogs().refuse(QStringLiteral("%ส่วนลด") + rowCaption(r, m_variant) +
                                       QStringLiteral(" ต้องเป็นตัวเลข 0 ถึง 100"));
            discount[r]->setFocus();
            discount[r]->selectAll();
            return std::nullopt;
        }
        // Filed under the kind, not the row: the discount typed in row 4 belongs to L2 and goes to
        // slot 5.
        in.discounts[k] = *d;
        if (!m_rates[k]) {
            platform::dialogs().refuse(QStringLiteral("อัตราการจ่าย") + rowCaption(r, m_variant) +
                                       QStringLiteral("ไม่ใช่ตัวเลข กรุณาตั้งอัตราการจ่ายใหม่"));
            return std::nullopt;
        }
        in.rates[k] = *m_rates[k];
    }
    return in;
}

// The button is disabled at once so that a second click cannot start another check; a refusal
// below or the end of Timer1Timer enables it again. Old results are cleared before validation, so
// no figures of an earlier draw stay beside a refused one.
void Tcheck::Button1Click()
{
    Button1->setEnabled(false);
    for (int r = 0; r < 10; ++r) {
        rowLabels[r]->clear();
        takings[r]->clear();
        payout[r]->clear();
        result[r]->clear();
    }
    Edit47->clear();
    pg1->setValue(0);
    // The zero-filled number goes back into the field, so the clerk sees, and closing stores, the
    // number that is checked.
    draw[0]->setText(zeroFilledFirstPrize(draw[0]->text()));
    // Only the refusal matters here; the values are dropped, because Timer1Timer collects them
    // again.
    if (!checkInput()) {
        Button1->setEnabled(true);
        return;
    }
    Timer1->start();
}

void Tcheck::Timer1Timer()
{
    Timer1->stop();
    // The fields stay editable during the second of waiting, so what they hold now is validated
    // once more.
    const auto in = checkInput();
    if (in) {
        busy([&] {
            try {
                const PrizeCheck check = runPrizeCheck(*m_work, *in, [this](int p) { pg1->setValue(p); });
                showCheck(check);
                platform::dialogs().beep();
                // Sent while still busy and after the results are shown: a receiver that closes
                // the window only marks the release as due.
                emit checked(check);
            } catch (const db::DbError& e) {
                showFailure(QStringLiteral("ตรวจรางวัลไม่สำเร็จ"), e);
            }
        });
    }
    // Reached after refused input and after a database error too, or the button would stay
    // disabled. busy() may have closed the window just before; Qt deletes it later from the event
    // loop, so the button still exists.
    Button1->setEnabled(true);
}

// Also refills the row labels that Button1Click emptied, now with the outcome's own text for the
// variant.
void Tcheck::showCheck(const PrizeCheck& check)
{
    for (int r = 0; r < 10; ++r) {
        const KindOutcome& o = check.kinds[int(rowKinds()[r])];
        rowLabels[r]->setText(outcomeLabel(o, m_variant));
        takings[r]->setText(QString::number(o.takings));
        payout[r]->setText(QString::number(o.payout));
        result[r]->setText(QString::number(o.result));
    }
    Edit47->setText(QString::number(check.total));
    if (check.total > 0)
        Label21->setText(QStringLiteral("กำไร="));
    else if (check.total < 0)
        Label21->setText(QStringLiteral("ขาดทุน="));
    pg1->setValue(100);
}

void Tcheck::Button2Click()
{
    try {
        // All averages are read before the first field changes, so a failed read leaves the typed
        // discounts as they were. The new ones are used by the next check.
        const PerKind<std::int64_t> averages = averageDiscounts(*m_work);
        for (int r = 0; r < 10; ++r)
            discount[r]->setText(QString::number(averages[int(rowKinds()[r])]));
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("หาค่า%ส่วนลดแบบเฉลี่ยไม่ได้"), e);
    }
}

void Tcheck::Button3Click()
{
    if (!platform::dialogs().ask(QStringLiteral("คุณจะตัดยอดปัจจุบันเก็บทั้งหมดหรือไม่ ?")))
        return;
    busy([&] {
        try {
            // The copy of the working file comes before the kept tables are replaced, and without
            // it nothing is touched. The return leaves only the lambda, so busy() still clears its
            // flag.
            if (!shell::PreOperationCopy(QStringLiteral("K"), db::filePathOf(m_work->connectionString())))
                return;
            keepCurrentBook(m_work->currentConnection());
            platform::dialogs().message(QStringLiteral("ตัดยอดปัจจุบันเก็บทั้งหมดเรียบร้อย"));
        } catch (const db::DbError& e) {
            showFailure(QStringLiteral("ตัดยอดปัจจุบันเก็บทั้งหมดไม่สำเร็จ"), e);
        }
    });
}

void Tcheck::BitBtn1Click()
{
    // Calling an empty std::function throws, so it is tested even though the button is disabled
    // without an opener.
    if (customerCheckOpener())
        customerCheckOpener()(*this);
}

void Tcheck::c1Change(int index)
{
    if (index < 0 || index > 10)
        return;
    const Draw d = typedDraw();
    // This path does not pass through checkInput, so the draw is validated here. Discounts and
    // rates are not asked for, as finding winners needs only the draw.
    if (const auto refused = refusedField(d)) {
        platform::dialogs().refuse(refusalText(*refused));
        return;
    }
    // The winners lists are those of variant 0, the only one that shows them.
    const WinningRules rules(d, 0);
    busy([&] {
        if (index == 0)
            winnersWorkbook(rules);
        else
            openWinnersReport(m_work, rules, rowKinds()[index - 1]);
    });
}

// Saving comes after the last block, so a read error halfway drops the workbook and leaves no
// partial file. The four names must match the sheet names in winnersBlocks().
void Tcheck::winnersWorkbook(const WinningRules& rules)
{
    Workbook book;
    try {
        for (const char* name : {"Sheet1", "Sheet2", "Sheet3", "Sheet4"})
            book.sheet(QString::fromLatin1(name));
        for (const WinnersBlock& b : winnersBlocks())
            layWinnersBlock(book.sheet(QString::fromLatin1(b.sheet)), b.firstColumn, QString::fromUtf8(b.title),
                            winningBets(*m_work, rules, b.kind));
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านรายชื่อผู้ถูกรางวัลไม่ได้"), e);
        return;
    }
    saveAndOpen(book, exportPath(m_appFolder, QStringLiteral("ผลการตรวจรางวัล")));
}

// m_busy is a plain flag and not a counter, so calls must not be nested: the end of the inner one
// would lift the hold while the outer work still runs.
void Tcheck::busy(const std::function<void()>& work)
{
    m_busy = true;
    work();
    m_busy = false;
    // A close that was put off during the work happens now, through closeEvent, so the draw fields
    // are stored as usual.
    if (m_releaseDue)
        close();
}

void Tcheck::Timer2Timer()
{
    Timer2->stop();
    // The timer fires once only, so a time-out that falls into running work has to be remembered
    // or the window would stay open.
    if (m_busy) {
        m_releaseDue = true;
        return;
    }
    close();
}

// Takes the raw texts and not typedDraw(), so a half-typed first prize is kept without zeros
// added. An error is shown but does not stop the close.
void Tcheck::storeDrawFields()
{
    const Draw d{draw[0]->text(), draw[1]->text(), {draw[2]->text(), draw[3]->text(), draw[4]->text(), draw[5]->text()}};
    try {
        storeDraw(m_work->currentConnection(), d);
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("บันทึกผลรางวัลไม่ได้"), e);
    }
}

void Tcheck::closeEvent(QCloseEvent* e)
{
    if (m_busy) {
        // Closed from inside a preview or a fill: released when that has ended.
        m_releaseDue = true;
        e->ignore();
        return;
    }
    // Stopped before anything else, so that a check still waiting for its second cannot start in a
    // window that is closing.
    Timer1->stop();
    Timer2->stop();
    storeDrawFields();
    m_instance.release();
    e->accept();
}

} // namespace prize
