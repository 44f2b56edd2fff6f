/*
 * Turns the book into chat lines in two passes: loadGrid refills the preview and returns the
 * book's row count, then bt1Click walks the whole book page by page and sorts each row with an
 * amount into a line or a skipped entry. Both lists reach their text boxes only when the walk ends
 * or fails, so the two boxes describe the same pass. Saving, selecting and copying work on the
 * text box itself, including what the clerk has typed into it since.
 */
#include "entry/tcreatelineform.h"

#include "db/dataset.h"
#include "entry/bookstore.h"
#include "entry/chattext.h"
#include "entry/formutil.h"
#include "ui/centre.h"
#include "platform/platform.h"
#include "shell/tmain.h"
#include "writers/chatline.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>

namespace entry {

namespace {

// Rows read per statement while the lines are built: no statement stays open between them.
constexpr int kChunkRows = 2000;
// Rows without a line form named in the closing message; the window's list holds them all.
constexpr int kNoLineInMessage = 20;

QString lineCountText(int lines) { return QString::number(lines) + QStringLiteral(" บรรทัด  เรียบร้อย"); }

// The memo's text: the bet lines under the line that states their amount order, so that an import whose box reads
// three amounts the other way still reads them as written.
QString memoText(const QStringList& lines)
{
    // No lines give an empty memo, not an order line standing alone.
    if (lines.isEmpty())
        return {};
    return writers::chatline::orderLine(writers::chatline::AmountOrder::TopTodBottom) + QLatin1Char('\n') +
           lines.join(QLatin1Char('\n'));
}

// The memo's bet lines, its order line not counted.
int betLineCount(const QPlainTextEdit* memo)
{
    // The order line is looked for in the text as it stands, because the clerk can edit the memo.
    // An order line and three bets count as 3; with the order line deleted, the same three bets
    // still count as 3.
    const int n = memoLineCount(memo);
    return n > 0 && writers::chatline::statedOrder(memo->document()->firstBlock().text()) ? n - 1 : n;
}

} // namespace

Tcreatelineform::Tcreatelineform(shell::Tmain* main) : QWidget(main, Qt::Window), m_local(main->localFile)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("createlineform"));
    setWindowTitle(QStringLiteral("สร้างรหัสสำหรับส่งLine"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gridModel = new QStandardItemModel(0, 6, this);
    gridModel->setHorizontalHeaderLabels({QStringLiteral("เลข"), QStringLiteral("บน"), QStringLiteral("โต๊ด"),
                                          QStringLiteral("ล่าง"), QStringLiteral("รหัส"), QStringLiteral("ลำดับ")});
    DBGrid1->setModel(gridModel);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    gridNote = new QLabel(this);
    me1 = new QPlainTextEdit(this);
    me1->setObjectName(QStringLiteral("me1"));
    noLine = new QPlainTextEdit(this);
    noLine->setObjectName(QStringLiteral("noLine"));
    noLine->setReadOnly(true);
    noLine->setPlaceholderText(QStringLiteral("แถวที่ไม่มีรูปแบบบรรทัด"));
    pg1 = new QProgressBar(this);
    g1 = new QProgressBar(this);
    for (QProgressBar* bar : {pg1, g1}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    bt1 = pushButton(this, "bt1", QStringLiteral("สร้างรหัส"));
    Button2 = pushButton(this, "Button2", QStringLiteral("SaveTxt"));
    Button3 = pushButton(this, "Button3", QStringLiteral("เลือกทั้งหมด"));
    Button4 = pushButton(this, "Button4", QStringLiteral("Copy"));
    Button5 = pushButton(this, "Button5", QStringLiteral("Reset"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(DBGrid1, 0, 0, 1, 3);
    grid->addWidget(me1, 0, 3, 1, 2);
    grid->addWidget(gridNote, 1, 0, 1, 3);
    grid->addWidget(noLine, 1, 3, 1, 2);
    grid->addWidget(pg1, 2, 0, 1, 5);
    grid->addWidget(g1, 3, 0, 1, 5);
    grid->addWidget(bt1, 4, 0);
    grid->addWidget(Button2, 4, 1);
    grid->addWidget(Button3, 4, 2);
    grid->addWidget(Button4, 4, 3);
    grid->addWidget(Button5, 4, 4);

    connect(bt1, &QPushButton::clicked, this, &Tcreatelineform::bt1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcreatelineform::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tcreatelineform::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tcreatelineform::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tcreatelineform::Button5Click);

    // Comes after the widgets are made, because loadGrid writes to the grid model and the note.
    FormCreate();
    resize(900, 560);
    ui::centreOnScreen(this);
}

void Tcreatelineform::FormCreate()
{
    loadGrid();
}

void Tcreatelineform::closeEvent(QCloseEvent* e)
{
    // Let go of at the close, so instance() does not hand out a window that is about to be
    // deleted.
    m_instance.release();
    QWidget::closeEvent(e);
}

// The grid is emptied before the read, so a failure leaves it empty or partly filled, not showing
// old rows as current. An empty book returns 0, which lets a build go on; nullopt stops it.
std::optional<int> Tcreatelineform::loadGrid()
{
    gridModel->removeRows(0, gridModel->rowCount());
    int total = 0;
    try {
        total = bookRowCount(m_local);
        // The page starts after the given id; -1 stands before the first row, as in bt1Click.
        for (const BetGridRow& r : bookPage(m_local, -1, GridRows)) {
            QList<QStandardItem*> row;
            for (const QVariant& v : {QVariant(r.num), QVariant(r.h), QVariant(r.t), QVariant(r.l), QVariant(r.cus),
                                      QVariant(r.id)})
                row << new QStandardItem(db::Dataset::asText(v));
            gridModel->appendRow(row);
        }
        // With 1500 rows the note says that the first 1000 of 1500 are shown; with 1000 or fewer
        // it is cleared, which also removes the note of an earlier load.
        gridNote->setText(total > GridRows ? QStringLiteral("แสดง ") + QString::number(GridRows) +
                                                 QStringLiteral(" แถวแรก จากทั้งหมด ") + QString::number(total) +
                                                 QStringLiteral(" แถว")
                                           : QString());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return std::nullopt;
    }
    if (gridModel->rowCount() > 0)
        DBGrid1->setCurrentIndex(gridModel->index(0, 0));
    return total;
}

void Tcreatelineform::bt1Click()
{
    // The preview is read again first, which gives the row count for the progress bars. On failure
    // the message has already been shown, and the text of the previous build is kept because the
    // boxes are cleared only afterwards.
    const std::optional<int> rows = loadGrid();
    if (!rows)
        return;
    const int n = *rows;
    me1->clear();
    noLine->clear();
    QStringList lines, skipped;
    try {
        int done = 0;
        double lastId = -1;
        for (;;) {
            // Each page continues after the last id seen and the walk ends on an empty page: 4500
            // rows come as 2000, 2000, 500 and then none.
            const QVector<BetGridRow> page = bookPage(m_local, lastId, kChunkRows);
            if (page.isEmpty())
                break;
            for (const BetGridRow& r : page) {
                // Must be set before the row can be passed over: a page made up only of rows
                // without amounts would otherwise be read again without end.
                lastId = r.id;
                const QString& num = r.num;
                const double h = r.h, t = r.t, l = r.l;
                // A row that carries no amount is no bet: it needs no line and is no refusal.
                if (h == 0 && t == 0 && l == 0) {
                    // Still counted, since the total from loadGrid includes such rows and the bars
                    // would stop short of 100.
                    ++done;
                    continue;
                }
                if (const auto line = writers::chatline::lineOf(num, h, t, l))
                    lines << *line;
                else
                    skipped << QStringLiteral("ลำดับ %1  %2  %3/%4/%5")
                                   .arg(r.id)
                                   .arg(num, db::Dataset::asText(h), db::Dataset::asText(t), db::Dataset::asText(l));
                ++done;
            }
            // The product is taken in 64 bits, as done * 100 would overflow an int above some 21
            // million rows. 2000 of 4500 rows give 44. The cap covers rows added after the count
            // was taken, and a count of zero gives 100 instead of a division by zero.
            const int percent = n > 0 ? std::min(100, int(qint64(done) * 100 / n)) : 100;
            setBarValue(pg1, percent);
            setBarValue(g1, percent);
        }
    } catch (const db::DbError& e) {
        // What was built so far stays for the clerk to see.
        me1->setPlainText(memoText(lines));
        noLine->setPlainText(skipped.join(QLatin1Char('\n')));
        ui::showFailure(e);
        return;
    }
    me1->setPlainText(memoText(lines));
    noLine->setPlainText(skipped.join(QLatin1Char('\n')));
    // Counts the bets built, without the order line that memoText puts on top.
    QString text = QStringLiteral("สร้างข้อมูลจำนวน ") + lineCountText(int(lines.size()));
    if (!skipped.isEmpty()) {
        text += QStringLiteral("\nไม่มีรูปแบบบรรทัด ") + QString::number(skipped.size()) + QStringLiteral(" แถว\n") +
                listed(skipped, kNoLineInMessage);
    }
    platform::dialogs().message(text, skipped.isEmpty() ? platform::BoxKind::Information : platform::BoxKind::Warning);
}

void Tcreatelineform::Button2Click() { saveMemoAs(me1); }

void Tcreatelineform::Button3Click()
{
    // Focus goes to the memo first, so that the next key, such as a copy shortcut, acts on the
    // selected text.
    me1->setFocus();
    me1->selectAll();
}

void Tcreatelineform::Button4Click()
{
    // copy() takes only the selection, so everything is selected first, replacing any part the
    // clerk had marked.
    me1->selectAll();
    me1->copy();
    inform(QStringLiteral("Copyข้อมูลจำนวน ") + lineCountText(betLineCount(me1)));
}

void Tcreatelineform::Button5Click()
{
    // Only the lines are cleared; the book, the list of skipped rows and the bars stay as they
    // are.
    me1->clear();
    if (gridModel->rowCount() > 0)
        DBGrid1->setCurrentIndex(gridModel->index(0, 0));
}

} // namespace entry
