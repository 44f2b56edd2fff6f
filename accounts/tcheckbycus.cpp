// The per-customer check window.
#include "accounts/tcheckbycus.h"

#include "accounts/accountreports.h"
#include "accounts/windowkit.h"
#include "platform/platform.h"
#include "prize/prizestore.h"
#include "reports/reportwindow.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

namespace accounts {

// Takes the six fields of a draw, stores them in the working file and lists the customers whose
// bets win on them. The constructor fills the fields from the stored draw, and showEvent pads the
// first prize once. Button1Click then refuses or stores the typed draw, rebuilds m_statement and
// m_winnings and fills the grid. A click on a grid row uses the customer key to join both results
// into one request for the detail window. m_stored holds the draw last read or written, so
// storeDraw, also run on closing, writes only a changed one.
Tcheckbycus::Tcheckbycus(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_work(session.workingFile()), m_variant(session.settings().lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tcheckbycus"));
    setWindowTitle(QStringLiteral("หน้าตรวจรางวัล"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ผลการตรวจรางวัล"), this), 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("ป้อนผลการออกรางวัล"), this), 1, 0, 1, 4);
    static const char* const names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    for (int i = 0; i < 6; ++i) {
        // i ties everything together: the draw field's length and caption, the edit's object name,
        // its place in fields and its grid row. f.length limits the edit twice, in the validator
        // and in setMaxLength.
        const prize::DrawField& f = prize::drawFields()[i];
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(names[i]));
        // Digits only, no longer than the field.
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(f.length)), e));
        e->setMaxLength(f.length);
        e->installEventFilter(this);
        fields[i] = e;
        layout->addWidget(new QLabel(QString::fromUtf8(f.caption), this), 2 + i, 0);
        layout->addWidget(e, 2 + i, 1);
    }
    layout->addWidget(new QLabel(QStringLiteral("เลือกงวด"), this), 8, 0);
    dt1 = new QDateEdit(QDate::currentDate(), this);
    dt1->setObjectName(QStringLiteral("dt1"));
    dt1->setCalendarPopup(true);
    layout->addWidget(dt1, 8, 1);
    Button1 = new QPushButton(QStringLiteral("ตรวจรางวัล"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the dialog's default button it also answers Enter typed in a draw field.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Reset"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    layout->addWidget(Button1, 9, 0);
    layout->addWidget(Button2, 9, 1);
    result = new QLabel(this);
    result->setObjectName(QStringLiteral("result"));
    layout->addWidget(result, 10, 0, 1, 2);
    pg = new QProgressBar(this);
    pg->setRange(0, 100);
    pg->setValue(0);
    layout->addWidget(pg, 11, 0, 1, 2);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // DBGrid1CellClick reads the clicked row by these same two field names, "cus" and "name".
    m_winners = new RowsModel({QStringLiteral("cus"), QStringLiteral("name")},
                              {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า")}, this);
    DBGrid1->setModel(m_winners);
    DBGrid1->setToolTip(QStringLiteral("คลิ๊กที่ชื่อเพื่อดูรายละเอียด"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1, 2, 11, 2);

    // A failed read is shown and the window still opens. A file without a draw gives a default
    // Draw.
    try {
        db::Connection& c = m_work->currentConnection();
        m_statement = BuildCustomerStatement(c);
        m_stored = prize::readDraw(*m_work).value_or(prize::Draw{});
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    // This is the order in which typedDraw reads the fields back; the two must change together.
    const std::array<QString, 6> stored = {m_stored.firstPrize,     m_stored.bottomTwo,      m_stored.bottomThree[0],
                                           m_stored.bottomThree[1], m_stored.bottomThree[2], m_stored.bottomThree[3]};
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(stored[i]);
    platform::dialogs().beep();

    connect(Button1, &QPushButton::clicked, this, &Tcheckbycus::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcheckbycus::Button2Click);
    connect(dt1, &QDateEdit::dateChanged, this, &Tcheckbycus::dt1Change);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.row()); });
}

void Tcheckbycus::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events can come more than once in a window's life; the flag keeps a later one from
    // rewriting what the clerk has typed since.
    if (m_shown)
        return;
    m_shown = true;
    // The stored first prize as the check reads it (three digits get "000" before them, none is "000000").
    const QString first = fields[0]->text();
    if (first.size() == 3 || first.isEmpty())
        fields[0]->setText(prize::zeroFilledFirstPrize(first));
}

// Watches the six edits it was installed on. The selection waits for the next turn of the event
// loop, so that the edit has finished with the mouse release first; a part marked by dragging
// therefore ends as the whole text too. The event is always passed on to the base class.
bool Tcheckbycus::eventFilter(QObject* watched, QEvent* e)
{
    // A click selects the field's text, so that typing replaces it and a stray click loses nothing.
    if (e->type() == QEvent::MouseButtonRelease)
        for (QLineEdit* f : fields)
            if (watched == f)
                QTimer::singleShot(0, f, [f] { f->selectAll(); });
    return QDialog::eventFilter(watched, e);
}

prize::Draw Tcheckbycus::typedDraw() const
{
    return prize::Draw{fields[0]->text(),
                       fields[1]->text(),
                       {fields[2]->text(), fields[3]->text(), fields[4]->text(), fields[5]->text()}};
}

// Does not check the fields itself: both callers ask prize::refusedField first. m_stored changes
// only after the write has succeeded, so a failed draw still counts as changed and is tried again
// at the next check or on closing.
bool Tcheckbycus::storeDraw()
{
    const prize::Draw draw = typedDraw();
    if (draw == m_stored)
        return true;
    try {
        prize::storeDraw(m_work->currentConnection(), draw);
        m_stored = draw;
        return true;
    } catch (const db::DbError& e) {
        showDbError(e);
        return false;
    }
}

void Tcheckbycus::Button1Click()
{
    const prize::Draw draw = typedDraw();
    // The refused field comes back as an index, which is used directly on fields, so both must
    // keep the same order.
    if (const std::optional<int> refused = prize::refusedField(draw)) {
        platform::dialogs().refuse(prize::refusalText(*refused));
        fields[*refused]->setFocus();
        return;
    }
    result->clear();
    Button1->setEnabled(false);
    // The grid is enabled again only at the end of a successful check, so a row of an earlier
    // check cannot be clicked while m_statement and m_winnings are being replaced.
    DBGrid1->setEnabled(false);
    pg->setValue(10);
    // Storing comes before checking: when the write fails, no winners are worked out for a draw
    // the file does not hold.
    if (!storeDraw()) {
        Button1->setEnabled(true);
        return;
    }
    pg->setValue(30);
    try {
        db::Connection& c = m_work->currentConnection();
        // Built again because bets may have been entered since the window opened or since the last
        // check.
        m_statement = BuildCustomerStatement(c);
        pg->setValue(50);
        m_winnings = checkCustomers(c, prize::WinningRules(draw, m_variant));
    } catch (const db::DbError& e) {
        showDbError(e);
        Button1->setEnabled(true);
        return;
    }
    m_winners->setRows(m_winnings.winners());
    pg->setValue(100);
    const int n = m_winners->rowCount();
    result->setText(n > 0 ? QStringLiteral("มีผู้ถูกรางวัลจำนวน") + QString::number(n) + QStringLiteral("คน(คลิ๊กที่ชื่อ)")
                          : QStringLiteral("ไม่มีผู้ถูกรางวัล"));
    DBGrid1->setEnabled(true);
    // Sets m_drawDate before the first row can be clicked; the dateChanged signal alone would
    // leave it empty if the clerk never touched the date.
    dt1Change();
    Button1->setEnabled(true);
    platform::dialogs().beep();
}

// Clears the result line only; the typed draw and the listed winners stay.
void Tcheckbycus::Button2Click() { result->clear(); }

// The date is only text for the detail window; it takes no part in storing or checking the draw.
void Tcheckbycus::dt1Change() { m_drawDate = drawDateText(dt1->date()); }

void Tcheckbycus::DBGrid1CellClick(int row)
{
    // An invalid index gives row -1, and the method is public, so the row is checked at both ends.
    if (row < 0 || row >= m_winners->rowCount())
        return;
    const QString cus = m_winners->rows().value(row, QStringLiteral("cus")).toString();
    CustomerCheckRequest request;
    request.cus = cus;
    request.name = m_winners->rows().value(row, QStringLiteral("name")).toString();
    request.rows = m_winnings.rowsOf(cus);
    request.won = m_winnings.wonBy(cus);
    // Built at this check from the same bets, the statement has every winner.
    if (const StatementRow* s = m_statement.find(cus)) {
        // For 1055 bought of one kind at 12 percent these are 1055, 127 and 928. The amount due
        // does not take off the winnings, which travel separately in request.won.
        request.buyTotal = QString::number(s->sumall);
        request.discountTotal = QString::number(s->sumallper);
        request.amountDue = QString::number(s->sumresuit);
    } else {
        request.buyTotal = request.discountTotal = request.amountDue = QStringLiteral("0");
    }
    request.drawDate = m_drawDate;
    // The lambda holds request by reference, so it may run only during this call. The main window
    // is left alone because openCheckByCustomer has already minimised it.
    reports::OpenReportWindow([&] { return std::make_unique<Tcheckrebycus>(m_work, request); },
                              {.minimiseMain = false});
}

// A failed write is shown but does not stop the closing. The main window, minimised on opening, is
// maximised again here.
void Tcheckbycus::closeEvent(QCloseEvent* e)
{
    // What was typed is kept when it can be; a refused field is not stored.
    if (!prize::refusedField(typedDraw()))
        storeDraw();
    m_statement = {};
    reports::maximiseMainWindow();
    emit closed();
    QDialog::closeEvent(e);
}

// A second call only brings the open window forward. The window deletes itself on closing, so the
// returned pointer must not be kept beyond that.
Tcheckbycus* openCheckByCustomer(const db::SessionContext& session)
{
    Tcheckbycus* w = Tcheckbycus::instance();
    if (!w) {
        reports::minimiseMainWindow();
        w = new Tcheckbycus(session);
    }
    w->showMaximized();
    w->raise();
    return w;
}

} // namespace accounts
