#pragma once
// "เพิ่มฐานข้อมูลaccessจากเครื่องอื่น": the merge of another PC's book into the local one (mergeBook). Choosing the
// file checks it; the merge itself asks first when the same file was merged before, makes the safety copy "A" and
// writes in one transaction. The live files of this PC are refused.
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace exchange {

class OtherBook;

class Taddaccess : public QWidget {
    Q_OBJECT
public:
    explicit Taddaccess(db::SessionContext& session, QWidget* parent = nullptr);
    ~Taddaccess() override;
    static Taddaccess* instance() { return ui::SingleInstance<Taddaccess>::instance(); }

    QPushButton* Button1 = nullptr; // "เลือกข้อมูล"
    QPushButton* Button2 = nullptr; // "เพิ่มข้อมูลจากMsAccess"
    QCheckBox* c1 = nullptr;        // "แยกข้อมูลสำรอง"
    QLineEdit* path = nullptr;
    QProgressBar* pg1 = nullptr;
    QProgressBar* g1 = nullptr; // red: bets, blue: sentall, green: cutlog

    void Button1Click();
    void Button2Click();

signals:
    void bookChanged();

private:
    void showChooser(bool chooser);

    db::SessionContext& m_session;
    db::FileRef m_local;
    std::unique_ptr<OtherBook> m_other;
    ui::SingleInstance<Taddaccess> m_instance{this};
};

} // namespace exchange
