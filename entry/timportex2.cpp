/*
 * Turns a workbook sheet of numbers and amounts into bet rows for one customer, touching the book
 * only in the last step. The import uses the window's path and customer, not the grid on show: it
 * reads the sheet afresh, excelimport::plan checks the rows up to a "stop" row and builds one
 * writers::Plan, and only a plan without a refusal reaches write(). The entry session is told
 * after the commit, then summary() is shown. A one-second countdown closes an idle window; the
 * click handlers restart it and hold m_busy so that it cannot close under them.
 */
#include "entry/timportex2.h"

#include "shell/customerstore.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "entry/formutil.h"
#include "ui/centre.h"
#include "platform/platform.h"
#include "shell/programstate.h"
#include "shell/safetycopy.h"
#include "shell/tmain.h"
#include "writers/entrychecks.h"
#include "writers/numbers.h"
#include "writers/planengine.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace entry {

namespace excelimport {

namespace {

using db::BetKind;

const QString kSheet = QStringLiteral("sheet1");

// Takes the row's own sheetRow, not its position in the vector, so that the clerk can find the row
// a refusal speaks of.
QString atRow(int sheetRow)
{
    return QStringLiteral("ข้อมูลในตาราง ") + kSheet + QStringLiteral(" แถวที่ ") + QString::number(sheetRow) +
           QStringLiteral(": ");
}

// Begins with a line break because plan() appends it to the reason of a refusal.
const QString kNothingImported = QStringLiteral("\nยังไม่ได้นำเข้าข้อมูลใดๆ");

// Writes the plan into the working file in one transaction. On a LAN client (the working file is the server's)
// the same transaction raises the server's arrival flag back4, as a transfer does. Throws db::DbError.
void write(const writers::Plan& plan, db::File& work, bool flagServer)
{
    // A server's file put back meanwhile is opened again, so that the rows go into the file now at its path.
    db::Connection& c = work.currentConnection();
    // Begun before the first row and committed after the flag: an exception in between skips the
    // commit, and ImportExcelRows() shows the failure without announcing any rows.
    db::Transaction t(c, db::Transaction::Immediate);
    // Both connection arguments are c, so whatever the plan writes comes under the transaction t.
    writers::execute(plan, c, c);
    // The server's entry form reloads its book at its next refresh.
    if (flagServer)
        db::Settings(c).setArrivalFlag(true);
    t.commit();
}

} // namespace

// The position in this list is the cell index used below: plan() takes cell 0 as the number and
// cells 1 to 3 as amounts, and names a bad column by the same index. Reordering the list would put
// amounts on the wrong bet kinds.
const QStringList& columns()
{
    static const QStringList c = {QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("l")};
    return c;
}

QVector<xls::Row> readSheet(const QString& path) { return xls::readColumns(path, kSheet, columns()); }

// Stops at the first faulty row. Such an Outcome carries a refusal and an empty plan, as o.plan is
// filled only after the loop. A row 815, 150, 600, 200 bets 150 as H3 and 200 as L3 on 815, and
// 600 as T3 on the tod key of 815; it counts as one row written.
Outcome plan(const QVector<xls::Row>& rows, const QString& customer, int customerIndex, const QString& todGroupSplit,
             const std::function<void(int k, int n)>& progress)
{
    Outcome o;
    writers::EntryInput in;
    in.customer = {customer, customerIndex};
    writers::PlanBuilder b(in);
    // Four empty texts let a "stop" in the first row join as well. After a row 815, 150, 600, 200
    // the stop message ends in 815--150--600--200; a skipped row becomes the previous one too.
    QStringList previous = {QString(), QString(), QString(), QString()};
    const int n = int(rows.size());
    // Returns a copy of o. Bets of earlier rows sit only in the builder b and are dropped with it.
    const auto refuse = [&](const QString& why) {
        o.refusal = why + kNothingImported;
        return o;
    };

    for (int k = 0; k < n; ++k) {
        const xls::Row& row = rows.at(k);
        const xls::Cell& numCell = row.cells.at(0);
        const QString num = numCell.text.trimmed();
        // Spaces around the word are ignored but its case counts: "Stop" is refused below as a
        // number that is not digits. Rows under the "stop" row are not checked at all.
        if (num == QLatin1String("stop")) {
            o.stopMessage = QStringLiteral("สิ้นสุดข้อมูลที่เลข") + previous.join(QStringLiteral("--"));
            break;
        }
        QStringList texts = {num};
        // An empty amount cell counts as 0, so a row need not fill all its columns.
        for (int c = 1; c < 4; ++c) {
            const QString t = row.cells.at(c).text.trimmed();
            texts << (t.isEmpty() ? QStringLiteral("0") : t);
        }
        // The sheet has lost a number's leading zeros: "012" is the two-digit 12 here.
        const bool numberCell = numCell.held == xls::Cell::Held::Number;
        // Counted before the length is checked, so 123456 held as a number adds to both
        // numberCells and rowsSkipped.
        if (numberCell)
            ++o.numberCells;
        // A number cell shows its fraction, sign or exponent ("12.5", "-3"): never a number of the game, whatever
        // its length; a text of another length is only skipped.
        if (!writers::allDigits(num) && (num.size() <= 5 || numberCell))
            return refuse(atRow(row.sheetRow) + QStringLiteral("เลข \"") + num +
                          QStringLiteral("\" ต้องเป็นตัวเลข 1 ถึง 5 หลัก"));

        // A text such as "customer" gets here because it is longer than five characters, and is
        // skipped; "12a" was refused above.
        if (num.isEmpty() || num.size() > 5) {
            ++o.rowsSkipped;
        } else {
            // Only the amounts the number's length bets are read; a number cell's fraction makes it no amount, and
            // a sheet bets no negative amount (a clerk keys one to take a bet back, a customer's sheet does not).
            int badColumn = 0;
            bool negative = false;
            // Bets one amount or records why the row fails. badColumn can use 0 for "no fault"
            // because column 0 is the number itself. Once it is set the later calls return at
            // once, so the message names the first bad column.
            const auto need = [&](BetKind kind, const QString& stored, int c) {
                if (badColumn)
                    return;
                const writers::Amount a = writers::readAmount(texts.at(c));
                if (a.check == writers::AmountCheck::Ok && a.value >= 0)
                    b.bet(kind, stored, a.value);
                else {
                    badColumn = c;
                    // A readable amount comes here only when it is below zero, so -5 is reported
                    // as negative and an unreadable text as not being whole baht.
                    negative = a.check == writers::AmountCheck::Ok;
                }
            };
            // The length is 1 to 5 here, so the default case below means four or five digits.
            switch (num.size()) {
            case 3:
                need(BetKind::H3, num, 1);
                need(BetKind::T3, writers::todKeyOf(num, todGroupSplit), 2);
                need(BetKind::L3, num, 3);
                break;
            case 2:
                // The pair tod keeps the number as written.
                need(BetKind::H2, num, 1);
                need(BetKind::T2, num, 2);
                need(BetKind::L2, num, 3);
                break;
            case 1:
                // A running number has no tod.
                need(BetKind::H1, num, 1);
                need(BetKind::L1, num, 3);
                break;
            // Only column h is looked at: 1234 with a stray word in column t is still accepted.
            default:
                // Groups are stored as the set writer stores them.
                need(num.size() == 4 ? BetKind::H4 : BetKind::H5, writers::groupForm(num, todGroupSplit), 1);
                break;
            }
            if (badColumn)
                return refuse(atRow(row.sheetRow) + QStringLiteral("จำนวนเงินช่อง ") + columns().at(badColumn) +
                              QStringLiteral(" \"") + row.cells.at(badColumn).text.trimmed() +
                              (negative ? QStringLiteral("\" ติดลบไม่ได้") : QStringLiteral("\" ต้องเป็นจำนวนเต็มบาท")));
            // Counts the sheet row once, however many kinds it bets.
            ++o.rowsWritten;
        }
        previous = texts;
        if (progress)
            progress(k + 1, n);
    }
    // The builder may refuse the plan as a whole even when each row passed. Then o holds a plan
    // and a refusal together, so a caller must test the refusal first.
    o.plan = b.finish(QString());
    if (o.plan.refused())
        o.refusal = o.plan.refusal + kNothingImported;
    return o;
}

// Gives two different counts: sheet rows, and the plan's entries for tball, of which one sheet row
// can give several.
QString summary(const Outcome& o)
{
    QStringList lines;
    if (!o.stopMessage.isEmpty())
        lines << o.stopMessage;
    lines << (o.rowsWritten == 0 ? QStringLiteral("ไม่มีข้อมูลที่นำเข้าได้ในตาราง ") + kSheet
                                 : QStringLiteral("นำเข้าข้อมูลจากExcel ") + QString::number(o.rowsWritten) +
                                       QStringLiteral(" แถว ") + QString::number(o.plan.tball.size()) +
                                       QStringLiteral(" รายการ"));
    if (o.rowsSkipped > 0)
        lines << QStringLiteral("ข้าม ") + QString::number(o.rowsSkipped) +
                     QStringLiteral(" แถวที่เลขไม่ใช่ 1 ถึง 5 หลัก");
    if (o.numberCells > 0)
        lines << QStringLiteral("เลขที่ตารางเก็บเป็นตัวเลข ") + QString::number(o.numberCells) +
                     QStringLiteral(" ช่อง: นำเข้าเป็นเลขจำนวนเต็ม เลข 0 ข้างหน้าจึงไม่มี");
    return lines.join(QLatin1Char('\n'));
}

} // namespace excelimport

Timportex2::Timportex2(db::SessionContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_context(context), m_work(context.workingFile())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("importex2"));
    setWindowTitle(QStringLiteral("นำเข้าข้อมูลจากExcelแบบ3ชุด"));
    // The text "Excel" is also the mark that no workbook is chosen: ImportExcelRows() compares
    // with it, so the two must stay equal.
    path = new QLineEdit(QStringLiteral("Excel"), this);
    path->setReadOnly(true);
    Button2 = new QPushButton(QStringLiteral("เลือกFile  Excel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    dbc1 = new QComboBox(this);
    dbc1->setObjectName(QStringLiteral("dbc1"));
    dbc1->setPlaceholderText(QStringLiteral("แบบรวม"));
    Button3 = new QPushButton(QStringLiteral("นำเข้า"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    m_sheet = new QStandardItemModel(0, 4, this);
    m_sheet->setHorizontalHeaderLabels(
        {QStringLiteral("เลข"), QStringLiteral("บน"), QStringLiteral("โต๊ด"), QStringLiteral("ล่าง")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setModel(m_sheet);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    Label4 = new QLabel(this);
    s3 = new QLabel(QString::number(IdleSeconds), this);
    pg1 = new QProgressBar(this);
    pg1->setRange(0, 100);
    pg1->setValue(0);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);

    auto* grid = new QGridLayout(this);
    grid->addWidget(path, 0, 0, 1, 2);
    grid->addWidget(Button2, 0, 2);
    grid->addWidget(dbc1, 1, 0, 1, 2);
    grid->addWidget(Button3, 1, 2);
    grid->addWidget(DBGrid1, 2, 0, 1, 3);
    grid->addWidget(pg1, 3, 0);
    grid->addWidget(Label4, 3, 1);
    grid->addWidget(s3, 3, 2);
    connect(Button2, &QPushButton::clicked, this, &Timportex2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Timportex2::Button3Click);
    connect(dbc1, &QComboBox::activated, this, &Timportex2::dbc1Click);
    connect(Timer2, &QTimer::timeout, this, &Timportex2::Timer2Timer);
    FormCreate();
    resize(460, 420);
    ui::centreOnScreen(this);
}

// Runs after the widgets exist, as it fills dbc1 and starts Timer2. If the names cannot be read
// the window still opens, with the default customer.
void Timportex2::FormCreate()
{
    ImportIdleSeconds = IdleSeconds;
    try {
        dbc1->addItems(shell::CustomerStore(m_work->connection()).names(m_context.settings().customerSortByName));
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    // Adding items to an empty box selects the first one. Undoing that shows the placeholder,
    // which agrees with m_customer until dbc1Click() changes it.
    dbc1->setCurrentIndex(-1);
    Timer2->start();
}

// The file's path comes first because the copy needs it. A failure there, or a copy that returns
// false, ends the command before a window is shown. The copy is asked for at each call, also when
// the window is already open.
void Timportex2::open(shell::Tmain* main)
{
    QString file;
    try {
        file = db::filePathOf(main->context().workingConnectionString());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // The way back, made of the file the import changes (on a LAN client the server's).
    if (!shell::PreOperationCopy(QStringLiteral("E"), file))
        return;
    Timportex2* w = instance();
    if (!w)
        w = new Timportex2(main->context());
    w->show();
    w->raise();
    w->activateWindow();
}

void Timportex2::dbc1Click()
{
    // The rollback puts the former value back on every way out, early returns and exceptions
    // included.
    const QScopedValueRollback busy(m_busy, true);
    ImportIdleSeconds = IdleSeconds;
    // The third item has index 2 and gives 3; no selection (-1) gives 0, which is raised to 1.
    m_customer.index = std::max(dbc1->currentIndex() + 1, 1);
    const QString chosen = dbc1->currentText();
    try {
        // A customer removed meanwhile keeps its name.
        m_customer.name = shell::CustomerStore(m_work->connection()).idOf(chosen).value_or(chosen);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void Timportex2::showSheet(const QVector<xls::Row>& rows)
{
    // Removing the rows keeps the header labels, which clear() would take away.
    m_sheet->removeRows(0, m_sheet->rowCount());
    for (const xls::Row& r : rows) {
        QList<QStandardItem*> items;
        for (const xls::Cell& c : r.cells)
            items << new QStandardItem(c.text);
        m_sheet->appendRow(items);
    }
    ImportRowCount = int(rows.size());
    Label4->setText(QString::number(ImportRowCount));
}

void Timportex2::Button2Click()
{
    const QScopedValueRollback busy(m_busy, true);
    ImportIdleSeconds = IdleSeconds;
    path->setText(platform::dialogs().openFileName(QStringLiteral("เลือกFile Excel"), m_context.appFolder(),
                                                   QStringLiteral("Excel (*.xls);;All (*)")));
    try {
        showSheet(excelimport::readSheet(path->text()));
    } catch (const xls::ReadError& e) {
        // Empties the grid, so that the rows of an earlier workbook do not stand under the new
        // path.
        showSheet({});
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
    }
}

void Timportex2::Button3Click()
{
    const QScopedValueRollback busy(m_busy, true);
    ImportIdleSeconds = IdleSeconds;
    ImportExcelRows();
}

void Timportex2::ImportExcelRows()
{
    if (path->text() == QLatin1String("Excel")) {
        platform::dialogs().refuse(QStringLiteral("กรุณาเลือกชนิดและข้อมูลExcelในการป้อนข้อมูล"));
        return;
    }
    QVector<xls::Row> rows;
    try {
        // Read again: the workbook may have changed since it was chosen.
        rows = excelimport::readSheet(path->text());
    } catch (const xls::ReadError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return;
    }
    excelimport::Outcome o;
    try {
        const QString split = m_context.settings().todGroupSplit;
        o = excelimport::plan(rows, m_customer.name, m_customer.index, split, [this](int k, int n) {
            // n cannot be 0, as plan() reports only from inside its row loop. Row 50 of 200 gives
            // 25; after a "stop" row the figure stays where it was.
            const int percent = k * 100 / n;
            setBarValue(pg1, percent);
            Label4->setText(QString::number(percent) + QLatin1Char('%'));
        });
        if (!o.refusal.isEmpty()) {
            platform::dialogs().refuse(o.refusal);
            return;
        }
        // A plan without rows is no error: nothing is written or announced, but the summary still
        // tells the clerk so.
        if (o.plan.writesRows())
            excelimport::write(o.plan, *m_work, m_work->shared() != m_context.localFile()->shared());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Reached only when write() has returned, so the session hears of committed rows only.
    if (o.plan.writesRows())
        Session::of(m_context).announceRowsImported();
    inform(excelimport::summary(o));
}

void Timportex2::Timer2Timer()
{
    --ImportIdleSeconds;
    s3->setText(QString::number(ImportIdleSeconds));
    // Tests for zero or less because the count runs on below zero while a handler is busy; the
    // first tick after it ends then closes the window.
    if (ImportIdleSeconds <= 0 && !m_busy) {
        Timer2->stop();
        close();
    }
}

void Timportex2::closeEvent(QCloseEvent* e)
{
    Timer2->stop();
    // Released here because deletion on close comes later than this event: until then instance()
    // must not hand out the closing window.
    m_instance.release();
    QWidget::closeEvent(e);
}

void registerExcelImport()
{
    shell::Tmain::setMenuCommand("ee21", [](shell::Tmain* m) { Timportex2::open(m); });
    shell::addProgramStateReset(QStringLiteral("entry.excelimport"), [] {
        ui::SingleInstance<Timportex2>::forget();
    });
}

} // namespace entry
