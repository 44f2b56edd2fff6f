/*
 * Imports bets from chat lines that the clerk pastes or loads into a memo, one line per timer
 * tick, and writes each through the entry session. Start arms the timer; a tick takes the line at
 * ImportLineIndex, hands it to the feed step and arms the timer again only when the import may go
 * on. ImportLineIndex is the shared position: edits set it to -1, a stop keeps it, and a full run
 * leaves it past the end. The order of the amounts comes from a line that states one, else from
 * the tick box, whose value is kept in the settings. A session with an open entry view is needed
 * to start an import and at each tick.
 */
#include "entry/tformline.h"

#include "db/settings.h"
#include "entry/formutil.h"
#include "entry/session.h"
#include "entry/tcreatelineform.h"
#include "entry/chattext.h"
#include "platform/platform.h"
#include "ui/onewindow.h"
#include "shell/programstate.h"
#include "shell/tmain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTextBlock>

namespace entry {

using writers::chatline::AmountOrder;

namespace {

// Lines of every shape the import reads.
const char* const kSampleLines[] = {
    "815-150/600/200", "256-200/0/0", "635-0/0/200", "506-500",  "695-0/500", "576-200/300", "123-100/50/20",
    "89-500/600",      "12-0/400",    "13-300",      "45-0/300/0", "78-100/0", "1-0/500",    "2-500/900",
    "5-2000",          "9-100",       "2345-600",    "4567-50",   "12345-100", "34-0/200/0",
};

// Refused lines named in the closing message; the window's list holds them all.
constexpr int kRefusedInMessage = 20;


QLineEdit* readOnlyField(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// An open window answers before the stored option, because a line it has fed may have stated an
// order that is never stored. Without a window the local file's option counts, and an unreadable
// one gives false.
bool chatBottomBeforeTod(const db::FileRef& local)
{
    if (Tformline* w = Tformline::instance())
        return w->amountOrder() == AmountOrder::TopBottomTod;
    bool bottomFirst = false;
    ui::ignoreFailure("chat lines: back24 unreadable, three amounts read top/tod/bottom",
                   [&] { bottomFirst = db::Settings(local).chatBottomBeforeTod(); });
    return bottomFirst;
}

// The commands get the main window when they run, so none is needed at registration. The reset
// entry makes both windows' single instances forgotten when the program state is reset.
void registerChatLines()
{
    shell::Tmain::setMenuCommand("line1", [](shell::Tmain* m) { Tformline::line1Click(m); });
    shell::Tmain::setMenuCommand("Linegen1", [](shell::Tmain* m) { ui::showOneWindow<Tcreatelineform>(m); });
    shell::addProgramStateReset(QStringLiteral("chat lines"), [] {
        ui::SingleInstance<Tformline>::forget();
        ui::SingleInstance<Tcreatelineform>::forget();
    });
}

// The session is put into line mode before the window is built. If the customer name option cannot
// be stored, the clerk sees the failure and the window opens all the same.
void Tformline::line1Click(shell::Tmain* main)
{
    Session& session = Session::of(main->context());
    session.setMode(EntryMode::LineInput);
    // An open entry form's boxes follow the stored option.
    try {
        session.setAskCustomerName(false);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    ui::showOneWindow<Tformline>(main);
}

Tformline::Tformline(shell::Tmain* main)
    : QWidget(main, Qt::Dialog | Qt::WindowStaysOnTopHint), m_main(main), m_session(&Session::of(main->context()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("formline"));
    setWindowTitle(QStringLiteral("เพิ่มข้อมูลจากโปรแกรม Line"));
    QPalette lime = palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    setPalette(lime);
    setAutoFillBackground(true);

    me1 = new QPlainTextEdit(this);
    me1->setObjectName(QStringLiteral("me1"));
    QStringList sample;
    for (const char* line : kSampleLines)
        sample << QString::fromLatin1(line);
    // Set before textChanged is connected, so the sample does not run me1Change and
    // ImportLineIndex can start at 0 instead of -1.
    me1->setPlainText(sample.join(QLatin1Char('\n')));
    strtext = readOnlyField(this, "strtext");
    nump = readOnlyField(this, "nump");
    n1 = readOnlyField(this, "n1");
    n2 = readOnlyField(this, "n2");
    n3 = readOnlyField(this, "n3");
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label7 = new QLabel(writers::chatline::orderLine(AmountOrder::TopTodBottom), this);
    Label7->setAutoFillBackground(true);
    refusedLines = new QPlainTextEdit(this);
    refusedLines->setObjectName(QStringLiteral("refusedLines"));
    refusedLines->setReadOnly(true);
    refusedLines->setPlaceholderText(QStringLiteral("บรรทัดที่ไม่ได้บันทึก"));
    pg1 = new QProgressBar(this);
    pg1->setRange(0, 100);
    pg1->setValue(0);
    tb = new QSlider(Qt::Horizontal, this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setRange(100, 1000);
    tb->setValue(500);
    bt2 = pushButton(this, "bt2", QStringLiteral("เพิ่มข้อมูลลงตาราง"));
    Button3 = pushButton(this, "Button3", QStringLiteral("Reset"));
    Button4 = pushButton(this, "Button4", QStringLiteral("ตรวจสอบ"));
    Button5 = pushButton(this, "Button5", QStringLiteral("LoadTxt"));
    Button1 = pushButton(this, "Button1", QStringLiteral("SaveTxt"));
    Button6 = pushButton(this, "Button6", QStringLiteral("Past"));
    f2c = new QCheckBox(QStringLiteral("Clearข้อมูล"), this);
    f2c->setObjectName(QStringLiteral("f2c"));
    cbtl = new QCheckBox(writers::chatline::orderLine(AmountOrder::TopBottomTod), this);
    cbtl->setObjectName(QStringLiteral("cbtl"));
    // The interval is in milliseconds and comes from the slider, so tb must have its value first.
    // The timer starts switched off; only Start sets it going.
    Timer1 = new ui::EnabledTimer(tb->value(), false, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(me1, 0, 0, 10, 2);
    grid->addWidget(new QLabel(QStringLiteral("ข้อความ"), this), 0, 2);
    grid->addWidget(strtext, 0, 3);
    const std::pair<const char*, QLineEdit*> split[] = {{"เลข", nump}, {"บน", n1}, {"โต๊ด", n2}, {"ล่าง", n3}};
    int row = 1;
    for (const auto& [caption, field] : split) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 2);
        grid->addWidget(field, row++, 3);
    }
    grid->addWidget(Label7, 5, 2, 1, 2);
    grid->addWidget(cbtl, 6, 2, 1, 2);
    grid->addWidget(f2c, 7, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Delay Time"), this), 8, 2);
    grid->addWidget(Label1, 8, 3);
    grid->addWidget(tb, 9, 2, 1, 2);
    grid->addWidget(pg1, 10, 0, 1, 4);
    grid->addWidget(Label2, 11, 0);
    grid->addWidget(bt2, 11, 1);
    grid->addWidget(Button3, 11, 2);
    grid->addWidget(Button4, 11, 3);
    grid->addWidget(Button5, 12, 0);
    grid->addWidget(Button1, 12, 1);
    grid->addWidget(Button6, 12, 2);
    grid->addWidget(refusedLines, 13, 0, 1, 4);

    // Must run before the connects below. Setting cbtl from the stored option would otherwise run
    // cbtlClick, which writes the option back to the file just read.
    FormCreate();

    connect(bt2, &QPushButton::clicked, this, &Tformline::bt2Click);
    connect(Button1, &QPushButton::clicked, this, &Tformline::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &Tformline::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tformline::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tformline::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tformline::Button6Click);
    connect(Timer1, &QTimer::timeout, this, &Tformline::Timer1Timer);
    connect(tb, &QSlider::valueChanged, this, &Tformline::tbChange);
    connect(me1, &QPlainTextEdit::textChanged, this, &Tformline::me1Change);
    connect(me1, &QPlainTextEdit::cursorPositionChanged, this, &Tformline::showCaretLine);
    me1->installEventFilter(this);
    // Boxes set from code run their handlers as a click does.
    connect(f2c, &QCheckBox::toggled, this, &Tformline::f2cClick);
    connect(cbtl, &QCheckBox::toggled, this, &Tformline::cbtlClick);

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().width() / 2, y());
}

// With WA_DeleteOnClose the object outlives its closing for a moment, and a new window may have
// been opened by then. The flag is therefore cleared only when no other window is the current
// instance; otherwise the old one would mark the new one as closed.
Tformline::~Tformline()
{
    if (m_session && (!instance() || instance() == this))
        m_session->setLineImportOpen(false);
}

void Tformline::FormCreate()
{
    // The session's files: no connections of this window's own.
    m_local = m_session->localFile();
    m_working = m_session->context().workingFile();
    m_session->setLineImportOpen(true);
    ImportLineIndex = 0;
    // back24 lives in the local file, read and written there; the box shows it without storing it again.
    bool bottomFirst = false;
    ui::ignoreFailure("chat lines: back24 unreadable, the box starts unticked",
                   [&] { bottomFirst = db::Settings(m_local).chatBottomBeforeTod(); });
    cbtl->setChecked(bottomFirst);
    showOrder();
    Label1->setText(QString::number(Timer1->interval()));
    Label2->setText(QString::number(lineCount()));
    showLine(lineAt(0));
    Label2->setText(QStringLiteral("0"));
}

// Shows the order of the box, not one stated by a line. During an import whose first line states
// its order, amountOrder() can differ from this label.
void Tformline::showOrder()
{
    const bool bottomFirst = cbtl->isChecked();
    Label7->setText(writers::chatline::orderLine(bottomFirst ? AmountOrder::TopBottomTod : AmountOrder::TopTodBottom));
    QPalette p = Label7->palette();
    p.setColor(QPalette::WindowText, bottomFirst ? QColor(Qt::red) : QColor(Qt::black));
    p.setColor(QPalette::Window, QColor(Qt::white));
    Label7->setPalette(p);
}

// Show events can come again, for example after the window was hidden. m_shown lets the stored
// option be applied once; a later read could tick the box and so empty a memo in use.
void Tformline::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Runs after the handlers are connected, so ticking f2c here runs f2cClick: with the option
// stored, the window opens with an empty memo in place of the sample lines and with the index at
// -1.
void Tformline::FormShow()
{
    bool clears = false;
    ui::ignoreFailure("chat lines: back18 unreadable, the memo keeps its lines",
                   [&] { clears = db::Settings(m_working).chatImportClears(); });
    if (clears)
        f2c->setChecked(true);
}

// Only looks at the key. The base class's answer lets the event through, so the memo still moves
// its caret.
bool Tformline::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == me1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Walking the lines with the arrows shows where the import stands: the line it feeds next.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            Label2->setText(QString::number(ImportLineIndex));
    }
    return QWidget::eventFilter(watched, e);
}

void Tformline::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void Tformline::FormClose()
{
    Timer1->setEnabled(false);
    m_session->setLineImportOpen(false);
    m_instance.release();
}

// A stated order wins over the box until the memo changes or a run starts at the top. For
// 815-150/600/200, TopTodBottom takes 600 as tod and 200 as bottom, while TopBottomTod takes 200
// as tod and 600 as bottom.
AmountOrder Tformline::amountOrder() const
{
    if (m_statedOrder)
        return *m_statedOrder;
    return cbtl->isChecked() ? AmountOrder::TopBottomTod : AmountOrder::TopTodBottom;
}

int Tformline::lineCount() const { return memoLineCount(me1); }

// An index outside the memo gives an empty line, not an error. The timer relies on this for index
// -1 after an edit and for the index just past the last line.
QString Tformline::lineAt(int i) const
{
    if (i < 0 || i >= lineCount())
        return {};
    return me1->document()->findBlockByNumber(i).text();
}

// A line without a dash, or one that only states an order, changes strtext alone; the number and
// the amounts of the line shown before stay in their fields.
void Tformline::showLine(const QString& line)
{
    strtext->setText(line);
    if (!line.contains(QLatin1Char('-')) || writers::chatline::statedOrder(line))
        return;
    const writers::chatline::Reading r = writers::chatline::readLine(line, amountOrder());
    nump->setText(r.number);
    n1->setText(r.top);
    n2->setText(r.tod);
    n3->setText(r.bottom);
}

void Tformline::showCaretLine() { showLine(me1->textCursor().block().text()); }

// Selects the whole line. Moving the cursor fires cursorPositionChanged, which shows the line
// again, but not textChanged, so ImportLineIndex survives. Index -1 has no valid block and selects
// nothing.
void Tformline::HighlightImportLine(int i)
{
    const QTextBlock block = me1->document()->findBlockByNumber(i);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    me1->setTextCursor(c);
}

// Does not touch ImportLineIndex, so Start begins wherever it stands: at the top after an edit, or
// at the failed line after a stop. After a full run it lies past the end, and another Start
// without an edit writes nothing.
void Tformline::bt2Click()
{
    if (!m_session->hasView())
        m_main->RecreateEntryForm();
    if (!m_session->hasView()) {
        platform::dialogs().refuse(QStringLiteral("ไม่มีหน้าป้อนข้อมูล ไม่มีการบันทึกข้อมูล"));
        return;
    }
    setImporting(true);
    Timer1->setEnabled(true);
    platform::sounds().play(QStringLiteral("sound\\de.wav"));
}

// True means the import may go on to the next line, false that it must stop at this one. Blank
// lines, stated orders and lines the reader refuses all give true, the last being collected for
// the closing message. An error or a refusal from the session gives false, so that the same line
// can be fed again.
bool Tformline::feed(const QString& line)
{
    if (line.trimmed().isEmpty())
        return true;
    // Lines that state their order (the export's first line) are read so from here on, whatever the box says.
    if (const std::optional<AmountOrder> stated = writers::chatline::statedOrder(line)) {
        m_statedOrder = stated;
        return true;
    }
    const writers::chatline::Reading r = writers::chatline::readLine(line, amountOrder());
    if (r.refused()) {
        m_refused << line.trimmed() + QStringLiteral("  :  ") + writers::chatline::refusalText(r.refusal);
        refusedLines->appendPlainText(m_refused.last());
        return true;
    }
    m_session->chooseLineInput();
    writers::EntryInput::Boxes boxes;
    // The order in force, not the state of the tick box: the session must take the amounts in the
    // order in which the line was just read.
    boxes.cbtl = amountOrder() == AmountOrder::TopBottomTod;
    const SubmitResult written = m_session->submit({r.number, r.amounts, {}, {}}, boxes);
    if (!written.error.isEmpty()) {
        platform::dialogs().message(written.error, platform::BoxKind::Error);
        return false;
    }
    if (written.refused()) {
        platform::dialogs().refuse(written.refusal);
        return false;
    }
    ++m_written;
    return true;
}

void Tformline::Timer1Timer()
{
    // No tick while this one runs: a box it opens would otherwise let the next one in.
    Timer1->setEnabled(false);
    if (!m_session->hasView()) {
        endImport(QStringLiteral("หน้าป้อนข้อมูลถูกปิด หยุดการโหลดข้อมูล"));
        return;
    }
    // Repeated on each tick, because the event loop runs between ticks and another handler may
    // have changed the session's mode.
    m_session->setMode(EntryMode::LineInput);
    const int n = lineCount();
    const int i = ImportLineIndex;
    // The test is i > n, so one empty tick follows the last line. With three lines, ticks 0 to 2
    // feed them, tick 3 feeds an empty line and tick 4 ends the run. The empty tick blanked the
    // fields' source text, so the last line is shown again first.
    if (i > n) {
        showLine(lineAt(n - 1));
        m_session->announceRowsImported();
        endImport(QString());
        platform::sounds().play(QStringLiteral("sound\\sound.wav"));
        return;
    }
    if (i <= 0) {
        // A new run: the box's order until a line states another.
        m_statedOrder.reset();
        m_written = 0;
        m_refused.clear();
        refusedLines->clear();
    }
    const QString line = lineAt(i);
    strtext->setText(line);
    Label2->setText(QString::number(i));
    if (!feed(line)) {
        // The line stays the next one: Start feeds it again once the clerk has seen why it failed.
        endImport(QStringLiteral("หยุดการโหลดข้อมูลที่บรรทัด ") + QString::number(i + 1) + QStringLiteral(" : ") +
                  line);
        return;
    }
    if (!m_session->hasView()) {
        endImport(QStringLiteral("หน้าป้อนข้อมูลถูกปิด หยุดการโหลดข้อมูล"));
        return;
    }
    showLine(line);
    ImportLineIndex = i + 1;
    // The guard avoids a division by zero. With 20 lines, index 4 gives 5 * 100 / 20 = 25; the
    // empty tick at index 20 would give 105 and is held at 100.
    if (n > 0)
        setBarValue(pg1, std::min(100, (i + 1) * 100 / n));
    HighlightImportLine(i);
    // Reached only when the line went through. Every earlier return leaves the timer off, and the
    // delay counts from the end of this line's work, not from its start.
    Timer1->setEnabled(true);
}

QString Tformline::counts() const
{
    return QStringLiteral("โหลดข้อมูลจำนวน ") + QString::number(m_written) + QStringLiteral(" บรรทัด");
}

// The memo must be read-only during a run: an edit would set ImportLineIndex to -1, and lines
// already written would be fed again. The boxes and buttons that change the text or the order are
// locked for the same reason; the delay slider stays usable.
void Tformline::setImporting(bool on)
{
    me1->setReadOnly(on);
    for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button4, Button5, Button6, f2c, cbtl})
        w->setEnabled(!on);
}

// An empty reason means that the run reached its end. The box is informational only if no line was
// refused either: 18 lines written and 2 refused give a warning with both counts and the 2 lines.
// The counts are cleared here because a run resumed after a stop starts above index 0 and skips
// the reset in the timer.
void Tformline::endImport(const QString& why)
{
    Timer1->setEnabled(false);
    setImporting(false);
    QString text = why.isEmpty() ? counts() : why + QLatin1Char('\n') + counts();
    const bool clean = why.isEmpty() && m_refused.isEmpty();
    if (!m_refused.isEmpty()) {
        text += QStringLiteral("  ไม่ได้บันทึก ") + QString::number(m_refused.size()) + QStringLiteral(" บรรทัด\n") +
                listed(m_refused, kRefusedInMessage);
    } else if (why.isEmpty()) {
        text += QStringLiteral("  เรียบร้อย");
    }
    // The next run counts afresh; the list stays in the window until then.
    m_written = 0;
    m_refused.clear();
    platform::dialogs().message(text, clean ? platform::BoxKind::Information : platform::BoxKind::Warning);
}

// Works during an import too: a new interval on a running timer restarts its wait with the new
// delay.
void Tformline::tbChange()
{
    Timer1->setInterval(tb->value());
    Label1->setText(QString::number(tb->value()));
}

// A changed text makes the stated order and the position meaningless, so both are dropped. The
// next Start goes through one empty tick at -1 and then feeds the memo from its first line,
// whatever was fed before.
void Tformline::me1Change()
{
    m_statedOrder.reset();
    m_session->setLineImportOpen(true);
    ImportLineIndex = -1;
    Label1->setText(QString::number(Timer1->interval()));
    Label2->setText(QString::number(lineCount()));
    showCaretLine();
    Label2->setText(QStringLiteral("-1"));
}

void Tformline::Button3Click()
{
    ImportLineIndex = -1;
    me1->clear();
}

// Takes out the blanks and the sample word, so "815 - 150/600" becomes "815-150/600". Putting the
// text back runs me1Change, so the next import starts at the top.
void Tformline::Button4Click()
{
    QString text = me1->toPlainText();
    text.remove(QLatin1Char(' '));
    text.remove(QStringLiteral("ตัวอย่าง"), Qt::CaseInsensitive);
    me1->setPlainText(text);
    Label2->setText(QString::number(lineCount()));
    inform(QStringLiteral("พบข้อมูล จำนวน ") + QString::number(lineCount()) + QStringLiteral(" บรรทัด"));
}

void Tformline::Button5Click()
{
    const QString chosen = platform::dialogs().openFileName(QStringLiteral("เลือกFile Access"), m_session->context().appFolder(),
                                                            QStringLiteral("text (*.txt);;All (*)"));
    // A cancelled choice leaves the memo and the position as they are; so does a file that cannot
    // be read, after its message.
    if (chosen.isEmpty())
        return;
    QString error;
    const auto text = readTextFile(chosen, &error);
    if (!text) {
        platform::dialogs().message(chosen + QLatin1Char('\n') + error, platform::BoxKind::Error);
        return;
    }
    me1->setPlainText(*text);
}

void Tformline::Button1Click() { saveMemoAs(me1); }

void Tformline::Button6Click() { me1->paste(); }

// The option goes to the working file, unlike the order of the amounts, which is kept in the local
// one. A failed store is shown, but ticking still empties the memo; unticking changes only the
// option.
void Tformline::f2cClick()
{
    const bool on = f2c->isChecked();
    try {
        db::Settings(m_working).setChatImportClears(on);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    if (on) {
        me1->clear();
        ImportLineIndex = -1;
    }
}

// If the store fails, the box keeps its new state and counts for this window. The caret line is
// split again at once, so the fields follow the new order unless a line has stated another.
void Tformline::cbtlClick()
{
    const bool on = cbtl->isChecked();
    try {
        db::Settings(m_local).setChatBottomBeforeTod(on);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    showOrder();
    showCaretLine();
}

} // namespace entry
