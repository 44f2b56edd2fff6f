#pragma once
// The entry session: what keying bets works on, without a widget. It outlives the entry form (one per session
// context): the files, the current mode, TodKey, the customer and the amount cap, the form's stored options, the
// shared settings the writers read (from the context), and the one submit pipeline (checks, plan, execute,
// effects). The entry form, the chat-line import and the other windows that write bets call it; the form follows
// its signals.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "entry/modes.h"
#include "writers/plan.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Dataset;
}

namespace entry {

// The typed fields of one entry as keyed.
struct EntryFields {
    QString num, n1, n2, nu3;
};

// What a submitted entry came to; the caller shows it.
struct SubmitResult {
    bool written = false;       // the plan ran on the book (it may have written no row)
    QString status;             // the status line after the entry; empty: leave it as it is
    QString refusal;            // bad input: the warning to show (nothing was written)
    QString error;              // a failing statement's text (nothing was written)
    writers::FormEffects effects;
    KindSet kinds = 0;          // the totals the entry changed
    bool refused() const { return !refusal.isEmpty(); }
    bool ok() const { return refusal.isEmpty() && error.isEmpty(); }
};

// The customer the rows are written for.
struct EntryCustomer {
    QString name;               // cus of every row
    int index = 0;              // above 0 mirrors every row into tballcus
    bool picked = false;        // chosen in the customer box since the form opened
};

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(db::SessionContext& context, QObject* parent = nullptr);

    // The one session of a context, made on first use; it lives as long as the context.
    static Session& of(db::SessionContext& context);

    db::SessionContext& context() const { return m_context; }
    db::FileRef localFile() const { return m_context.localFile(); }
    // The file entries are written into: the local one, or the server's for a LAN client that keys into it.
    db::FileRef betFile() const { return m_betFile ? m_betFile : m_context.localFile(); }
    void setBetFile(db::FileRef file) { m_betFile = std::move(file); }

    EntryMode mode() const { return m_mode; }
    void setMode(EntryMode mode) { m_mode = mode; }
    QString todKey() const { return m_todKey; }
    // TodKey follows a number typed in a mode that keeps it.
    void numberTyped(const QString& numText);
    AllInOneKind lastAllInOne() const { return m_lastAllInOne; }

    const EntryCustomer& customer() const { return m_customer; }
    void setCustomer(const QString& name, int index);
    void setCustomerName(const QString& name) { m_customer.name = name; }
    // A form that opens without a customer index mirrors its rows (index 1).
    void mirrorWithoutIndex();
    void setCustomerPicked(bool picked) { m_customer.picked = picked; }
    // What a closed form leaves: no customer picked, no index.
    void formClosed();

    // The settings the entry form opens on, read in one place as it is made.
    struct FormSettings {
        QString autoSendMode;     // back6
        int autoSendMinRows = 0;  // back7
        int startupMenu = 0;      // back10
        QString rowsShown;        // back3 as stored: the rows box shows the text
        int lotteryVariant = 0;   // back13
        db::AutoCut autoCut;
        // Of the working file; a LAN client without its server reads neither, the local ones not being the server's.
        QStringList customers;
        std::optional<QStringList> keepLimits; // nullopt: not read, the totals keep the last ones
    };
    // backc and autocut of the local file (throws db::DbError); the customers and keep limits of the working file,
    // each left out (and logged) when it cannot be read.
    const FormSettings& readFormSettings();
    const FormSettings& formSettings() const { return m_formSettings; }

    int maxAmountPerEntry() const { return m_maxAmount; }
    // limit.l1 of the local file; an unreadable cap is 0. Throws db::DbError.
    void readAmountCap();

    // The shared settings the writers and the keying read, as the context holds them.
    QString todGroupSplit() const { return m_context.settings().todGroupSplit; }
    int lotteryVariant() const { return m_context.settings().lotteryVariant; }
    bool closedNumberCheck() const { return m_context.settings().closedNumberCheck; }

    // The form's options stored in the local file (disp, auto): read at the form's show; each setter stores the
    // option first and throws db::DbError (the option then keeps its value). Emits optionsChanged when one changed.
    // nullopt: a stored text that is neither "1" nor "0" (the form's box is left as it is).
    struct FormOptions {
        std::optional<bool> askCustomerName; // the name prompt before the first entry
        std::optional<bool> keySounds;
        std::optional<bool> autoRun;
        std::optional<bool> autoInput;
    };
    const FormOptions& options() const { return m_options; }
    bool asksCustomerName() const { return m_options.askCustomerName.value_or(false); }
    bool keySounds() const { return m_options.keySounds.value_or(false); }
    // Throws db::DbError.
    void readOptions();
    void setAskCustomerName(bool on);
    void setKeySounds(bool on);
    void setAutoRun(bool on);
    void setAutoInput(bool on);

    // The form showing this session while it is open: the import windows write only with one open.
    void setView(QObject* view) { m_view = view; }
    void clearView(const QObject* view);
    bool hasView() const { return !m_view.isNull(); }

    // The chat-line import's window is open: the form's All-in-One button then writes its fields as a chat line.
    bool lineImportOpen() const { return m_lineImportOpen; }
    void setLineImportOpen(bool open) { m_lineImportOpen = open; }
    // The chat-line import takes the Line-input mode before each line it submits; the form shows it.
    void chooseLineInput();
    // Rows written in bulk behind the form (the Excel and chat-line imports): the form reads its grid and totals
    // again.
    void announceRowsImported() { emit rowsImported(); }

    // The closed-number check of Enter; none when the number may be keyed, else the refusal (its text and whether
    // the focus goes to num). Throws db::DbError.
    struct ClosedRefusal {
        QString message;
        bool focusNum = false;
    };
    std::optional<ClosedRefusal> closedNumberRefusal(const QString& numText) const;

    // One entry of the current mode: the writer's plan, run on the bet file (the log row on the local file), and
    // its effects kept. Emits bookChanged with the kinds when it wrote.
    SubmitResult submit(const EntryFields& fields, const writers::EntryInput::Boxes& boxes);

    // ---- the customer choice --------------------------------------------------------------------------------
    // The sheet customer sheet of customer in cus (read and written through q, on the working file), added as a
    // copy of the customer's prices when missing; the rows then take its name. Throws db::DbError.
    enum class SheetOpened { Existing, Created, NoCustomer };
    SheetOpened openSheet(const QString& customer, const QString& sheet);
    // back3 of the local file, the text as chosen. Throws db::DbError.
    void storeRowsShown(const QString& rows);

signals:
    // An entry was written: the kinds whose totals it changed.
    void bookChanged(KindSet kinds);
    void lineInputChosen();
    void rowsImported();
    void optionsChanged();

private:
    void storeOption(std::optional<bool>& option, bool on);

    db::SessionContext& m_context;
    db::FileRef m_betFile;
    EntryMode m_mode = EntryMode::None;
    QString m_todKey;
    AllInOneKind m_lastAllInOne = AllInOneKind::None;
    EntryCustomer m_customer;
    int m_maxAmount = 0;
    FormSettings m_formSettings;
    FormOptions m_options;
    QPointer<QObject> m_view;
    bool m_lineImportOpen = false;
};

} // namespace entry
