#pragma once
// The entry line of the entry form: what each key does in num, n1, n2 and nu3, the live hints while a number is
// typed, the checks on Enter, the combined mode's switch by length, the half modes and the one submit of the entry
// to the session. The form owns the widgets; the line drives them.
#include "entry/keyrules.h"
#include "entry/modes.h"
#include "entry/session.h"

#include <QObject>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace lan {
class TransferController;
}

namespace entry {

class BookGrids;
class EntryOptions;
class ModeFields;
class ModePanel;
class TotalsPanel;

class KeyLine : public QObject {
    Q_OBJECT
public:
    // The widgets of the line, made by the form.
    struct Widgets {
        QLineEdit *num, *n1, *n2, *nu3;
        QLabel *Label1, *l1, *l2, *Label4;
        QCheckBox *cb1, *cb2;
        QProgressBar* pg1;
    };
    struct Parts {
        Session& session;
        ModeFields& layout;
        ModePanel& modes;
        EntryOptions& options;
        lan::TransferController& transfer;
        TotalsPanel& totals;
        BookGrids& grids;
    };
    KeyLine(const Widgets& widgets, const Parts& parts, QObject* parent);

    // The typed character of a field: may replace it, or drop it by making it null. Enter ('\r') runs the
    // field's Enter steps.
    void numKeyPress(QChar& key);
    void n1KeyPress(QChar& key);
    void n2KeyPress(QChar& key);
    void nu3KeyPress(QChar& key);
    // Submits the line to the session and shows what came of it. False when the entry was refused or failed (and
    // said why): the key handler stops there. Without a writer the status line says that nothing was written.
    bool submit();
    // Set while the line's own entry is submitted: the form refreshes after it in the key handler's order.
    bool submitting() const { return m_submitting; }
    // The Line-input mode chosen: the rows of the entry before this one are marked apart from the new ones.
    void showLineInput();
    // All in One's button while the chat-line import is open: the fields written as one chat line.
    void writeChatLine();
    QLineEdit* fieldOf(Field field) const;

signals:
    // The book is to be shown again after an entry; kinds: what its plan touched (none: the mode table decides).
    void refreshWanted(std::optional<KindSet> kinds);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fieldKeyPress(Field field, QChar& key);
    void playKeySound(QChar key);
    // Changes of the fields (also of text set from code; the live cap warnings only for typed text).
    void numChange();
    void n1Change();
    void n2Change();
    void combinedSwitch();
    void applyCombinedThree();
    void applyCombinedOne(const char* label1);
    // A half-mode box (nullptr: a double-click on the field): in, the field's amount is back; out, the mode moves
    // to its derived code without that amount (delta 30 the second, 40 the first).
    void applyHalfMode(QCheckBox* box, QLineEdit* field, QLabel* caption, int delta);
    // num := its number plus one, while the box autorun is ticked.
    void autorunStep();
    // pg1 after a field's change, by the length of the number.
    void showChangeProgress(Field changed);
    // Enter in a field, in the order of its steps.
    void numEnter();
    void n1Enter();
    void n2Enter();
    void nu3Enter();
    // The closed-number check on Enter; false when it refused the number or failed (the key press ends).
    bool closedNumbersAllow();
    // The amount cap on Enter: true (after the warning) when one of the amounts is over it.
    bool capRefuses(std::initializer_list<const QLineEdit*> amounts);
    // What Enter in an amount field does with the fields the mode shows now.
    keyrules::AmountEnter amountEnter(Field field) const;
    // A refused Enter: the status line says the input is wrong, the warning, the focus back in num.
    void refuseInput(const QString& warning);
    // The result of a submitted entry on the line's labels and fields; false when it was refused or failed.
    bool showSubmitted(const SubmitResult& r);
    void refresh();

    Widgets w;
    Parts p;
    bool m_submitting = false;
    // Set by typing, read by the change handlers: text set from code gives no live cap warning.
    bool m_n1Typed = false, m_n2Typed = false;
    // The kinds the latest entry's plan touched, until the refresh after it.
    std::optional<KindSet> m_entryKinds;
};

} // namespace entry
