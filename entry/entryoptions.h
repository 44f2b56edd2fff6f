#pragma once
// The entry form's option boxes: key sounds, autorun, autoinput and the customer-name prompt. Each box stores its
// option through the session as it changes (also from code) and follows the session's stored options.
#include <QObject>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace entry {

class Session;

class EntryOptions : public QObject {
    Q_OBJECT
public:
    // The boxes on panel; modeLabel shows what autorun and autoinput were switched to.
    EntryOptions(Session& session, QWidget* panel, QLabel* modeLabel, QObject* parent);

    void cbsoundClick();
    void autorunClick();
    void cipClick();
    void r1Click();
    void r2Click();
    // The boxes as the session stores the options; a box set here finds its option stored already.
    void showOptions();

    QCheckBox *cbsound, *autorun, *cip;
    QGroupBox* nameGroup; // "เตือนการเลือกชื่อ"
    QRadioButton *r1, *r2;
    QLabel* Label22;      // the key sounds' state

private:
    Session& m_session;
    QLabel* m_modeLabel;
};

} // namespace entry
