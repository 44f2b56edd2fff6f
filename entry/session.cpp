/*
 * Keeps the state of bet entry for one database context: the mode, the customer, the tod key, the
 * amount cap and the options. As the user types, that state is updated; submit then packs it with
 * the fields into the input of the mode's writer, gets a plan back, executes it and signals which
 * kinds have changed. The cap and the options come from this PC's file and have to be read before
 * they count. Reads and writes of the bets go through the context, so windows on the same context
 * share one session.
 */
#include "entry/session.h"

#include "shell/customerstore.h"

#include "db/dataset.h"
#include "entry/formutil.h"
#include "entry/keyrules.h"
#include "db/settings.h"
#include "writers/closednumbers.h"
#include "writers/closedstore.h"
#include "writers/messages.h"
#include "writers/planengine.h"

namespace entry {

Session::Session(db::SessionContext& context, QObject* parent) : QObject(parent), m_context(context) {}

// The new session gets the context as its parent, which lets the next call find it and has the
// context delete it. The search is limited to direct children, so a session deeper in the tree
// isn't taken.
Session& Session::of(db::SessionContext& context)
{
    if (auto* s = context.findChild<Session*>(QString(), Qt::FindDirectChildrenOnly))
        return *s;
    return *new Session(context, &context);
}

void Session::numberTyped(const QString& numText)
{
    // Without a key for this text the previous one stays, and submit passes that one on to the
    // writer.
    if (const auto key = keyrules::todKeyFor(m_mode, numText, todGroupSplit()))
        m_todKey = *key;
}

void Session::setCustomer(const QString& name, int index)
{
    m_customer.name = name;
    m_customer.index = index;
}

void Session::mirrorWithoutIndex()
{
    if (m_customer.index == 0)
        m_customer.index = 1;
}

void Session::formClosed()
{
    // The name is kept on purpose of the next step: closing resets the pick and the index, nothing
    // else.
    m_customer.picked = false;
    m_customer.index = 0;
}

const Session::FormSettings& Session::readFormSettings()
{
    const db::Settings local(localFile());
    const db::BackcRow backc = local.backcRow();
    // Filled as a local and moved into the member at the end, so an exception on the way leaves
    // the former settings whole.
    FormSettings s;
    s.autoSendMode = backc.autoSendMode();
    s.autoSendMinRows = backc.autoSendMinRows().value_or(0);
    s.startupMenu = backc.startupEntryMenu().value_or(0);
    s.rowsShown = backc.text(db::Back::RowsShown);
    s.lotteryVariant = backc.lotteryVariant().value_or(0);
    s.autoCut = local.autoCut();
    // Without the server the customer names and keep limits stay empty; the values above come from
    // the local file and are there either way.
    if (!m_context.serverOffline()) {
        ui::ignoreFailure("the combined entry is the only choice", [&] { s.customers = m_context.customerNames(); });
        ui::ignoreFailure("the keep limits stay as the last window read them", [&] {
            const QVector<QString> limits = db::Settings(m_context.workingFile()).keepLimitTexts();
            s.keepLimits = QStringList(limits.begin(), limits.end());
        });
    }
    m_formSettings = std::move(s);
    return m_formSettings;
}

void Session::readAmountCap()
{
    // A file without a cap gives 0, which submit hands on as maxAmountPerEntry.
    m_maxAmount = db::Settings(localFile()).maxAmountPerEntry().value_or(0);
}

void Session::readOptions()
{
    db::Settings local(localFile());
    const db::DisplayOptions shown = local.displayOptions();
    m_options = {shown.askCustomerName, shown.keySounds, shown.autoRun, local.autoInput()};
    emit optionsChanged();
}

void Session::setAskCustomerName(bool on)
{
    // The file is written first: if that throws, the option in memory keeps its old value and no
    // signal goes out. The three setters below follow the same order.
    db::Settings(localFile()).setAskCustomerName(on);
    storeOption(m_options.askCustomerName, on);
}

void Session::setKeySounds(bool on)
{
    db::Settings(localFile()).setKeySounds(on);
    storeOption(m_options.keySounds, on);
}

void Session::setAutoRun(bool on)
{
    db::Settings(localFile()).setAutoRun(on);
    storeOption(m_options.autoRun, on);
}

void Session::setAutoInput(bool on)
{
    db::Settings(localFile()).setAutoInput(on);
    storeOption(m_options.autoInput, on);
}

void Session::storeOption(std::optional<bool>& option, bool on)
{
    // An option not read yet is empty and equals neither true nor false, so the first value is
    // stored and signalled even when it is false.
    if (option == on)
        return;
    option = on;
    emit optionsChanged();
}

void Session::clearView(const QObject* view)
{
    // A form closed after the next one opened leaves that one in place.
    if (m_view == view)
        m_view.clear();
}

void Session::chooseLineInput()
{
    // The mode must be set before the signal, since a directly connected slot may ask for it at
    // once.
    m_mode = EntryMode::LineInput;
    emit lineInputChosen();
}

std::optional<Session::ClosedRefusal> Session::closedNumberRefusal(const QString& numText) const
{
    // With the check switched off the database isn't touched. That is also why the call below can
    // pass a plain true.
    if (!closedNumberCheck())
        return std::nullopt;
    const writers::ClosedNumberVerdict verdict =
        writers::CheckClosedNumbers(localFile()->connection(), true, code(m_mode), numText, m_todKey);
    if (!verdict.refused)
        return std::nullopt;
    return ClosedRefusal{verdict.message, verdict.focusNum};
}

// The writer decides and execute writes: the plan comes first, and a refused plan reaches no
// database. The result carries status and effects in both cases, while written and kinds are set
// after a successful write alone.
SubmitResult Session::submit(const EntryFields& fields, const writers::EntryInput::Boxes& boxes)
{
    SubmitResult r;
    const writers::Writer writer = writerFor(m_mode);
    if (!writer) {
        r.status = writers::messages::kNothingWritten;
        return r;
    }
    writers::EntryInput in;
    in.fields = {fields.num, fields.n1, fields.n2, fields.nu3};
    in.customer = {m_customer.name, m_customer.index};
    in.book.todKey = m_todKey;
    in.book.todGroupSplit = todGroupSplit();
    in.book.lotteryVariant = lotteryVariant();
    in.book.maxAmountPerEntry = m_maxAmount;
    in.book.closedNumberCheck = closedNumberCheck();
    if (in.book.closedNumberCheck) {
        // Writers that look numbers up themselves get the closed numbers as they stand before the entry.
        try {
            in.book.closed = writers::readClosedNumbers(localFile()->connection());
        } catch (const db::DbError& e) {
            // A failed read doesn't end the entry here; the writer receives the error text in
            // place of the list and decides what follows.
            in.book.closed = writers::ClosedNumberList::unreadable(e.text());
        }
    }
    in.boxes = boxes;
    in.lastAllInOne = m_lastAllInOne;

    const writers::Plan plan = writer(in);
    if (!plan.refused()) {
        try {
            // The bet rows go where the grid reads them; the log row to this PC's own file.
            writers::execute(plan, betFile()->connection(), localFile()->connection());
        } catch (const db::DbError& e) {
            // Returning here skips the lines below, so a failed write leaves the last all-in-one
            // kind unchanged and sends no signal.
            r.status = writers::messages::kNothingWritten;
            r.error = e.text();
            return r;
        }
        r.written = true;
        r.kinds = plan.kindsTouched();
    }
    // Applies to a refused plan too, provided it sets the value; otherwise the previous kind
    // stays.
    if (plan.effects.lastAllInOne)
        m_lastAllInOne = *plan.effects.lastAllInOne;
    r.effects = plan.effects;
    r.status = plan.status;
    r.refusal = plan.refusal;
    // Sent after the last all-in-one kind is updated, so listeners that ask for it get the value
    // belonging to this entry.
    if (r.written)
        emit bookChanged(r.kinds);
    return r;
}

// ---- the customer choice ------------------------------------------------------------------------------------

Session::SheetOpened Session::openSheet(const QString& customer, const QString& sheet)
{
    // The customers are those of the working file (this PC's own without the server's).
    shell::CustomerStore customers(m_context.workingFile()->connection());
    // A sheet takes the customer's discounts and rates.
    static const QStringList copied = {
        QStringLiteral("c3hp"), QStringLiteral("c3tp"), QStringLiteral("c3lp"), QStringLiteral("c2hp"),
        QStringLiteral("c2lp"), QStringLiteral("c2tp"), QStringLiteral("c1hp"), QStringLiteral("c1lp"),
        QStringLiteral("c4hp"), QStringLiteral("c5hp"), QStringLiteral("h3"),   QStringLiteral("t3"),
        QStringLiteral("l3"),   QStringLiteral("h2"),   QStringLiteral("t2"),   QStringLiteral("l2"),
        QStringLiteral("h1"),   QStringLiteral("l1"),   QStringLiteral("h4"),   QStringLiteral("h5")};
    // A sheet that exists keeps its own rates; copying happens for a new one alone.
    const bool exists = customers.exists(sheet);
    if (!exists) {
        const std::optional<QVariantList> values = customers.fieldsOf(customer, copied);
        // Leaves before the name is set, so the customer chosen earlier stays in place.
        if (!values)
            return SheetOpened::NoCustomer;
        // Columns and values are matched by position: the sheet name goes into both id and name,
        // and the twenty copied values follow in the order of the list.
        customers.insert(QStringList{QStringLiteral("id"), QStringLiteral("name")} + copied,
                         QVariantList{sheet, sheet} + *values);
    }
    // Only a customer that exists takes the bets.
    m_customer.name = sheet;
    return exists ? SheetOpened::Existing : SheetOpened::Created;
}

void Session::storeRowsShown(const QString& rows) { db::Settings(localFile()).setText(db::Back::RowsShown, rows); }

} // namespace entry
