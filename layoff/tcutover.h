#pragma once
// "ข้อมูลการตัดยอดเกินอั้น": the end-of-period cut rounds listed; the laid-off amounts of one round, of the latest
// round or of all rounds printed (Tsentout); one round or all rounds undone (UndoCutRound) on the working file the
// list was read from, after its safety copy.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace layoff {

class Tcutover : public QWidget {
    Q_OBJECT
public:
    Tcutover(const QString& workingConnectionString, QWidget* parent = nullptr);
    static Tcutover* instance();

    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "สรุปยอดเกินอั้นล่าสุด"
    QPushButton* Button2 = nullptr; // "แสดงยอด"
    QPushButton* Button3 = nullptr; // "คืนค่าการตัดยอด"

    int cutRoundCount() const { return m_count; }
    int cutRoundItem() const { return m_item; }

    void ComboBox1Change(int index);
    void Button1Click();
    void Button2Click();
    void Button3Click();

signals:
    void bookChanged();
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void openReport(std::optional<int> round, const QString& cutRoundText);

    db::FileRef m_file;
    int m_count = 0;
    int m_item = 0;
    QString m_itemText;
    ui::SingleInstance<Tcutover> m_instance{this};
};

} // namespace layoff
