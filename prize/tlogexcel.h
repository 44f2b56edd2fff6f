#pragma once
// "ลำดับการป้อนแบบExcel": the current book's bet rows in entry order into a workbook, all of them or only one
// customer's and only one kind's, with the totals of the three amounts.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QPushButton;

namespace db {
class SessionContext;
}

namespace prize {

class Tlogexcel : public QWidget {
    Q_OBJECT
public:
    explicit Tlogexcel(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tlogexcel* instance() { return ui::SingleInstance<Tlogexcel>::instance(); }

    QComboBox* dbc1 = nullptr;      // the customers; "แบบรวม" while none is chosen
    QComboBox* c1 = nullptr;        // the kinds; "รวม" while none is chosen
    QPushButton* Button3 = nullptr; // "ส่งออกข้อมูลExcel"
    QPushButton* BitBtn1 = nullptr; // "เริ่มต้นใหม่"

    void dbc1Click(int index);
    void c1Change(int index);
    void BitBtn1Click();
    void Button3Click();

    // The workbook's caption: "แสดงลำดับการป้อนของ" + the customer text + the kind caption.
    QString sheetCaption() const;

private:
    db::FileRef m_work;
    int m_variant = 0;
    QString m_appFolder;
    std::optional<QString> m_customer; // the chosen customer's id (empty when no customer has the name)
    std::optional<QString> m_kind;     // the chosen kind's code
    QString m_kindCaption;
    ui::SingleInstance<Tlogexcel> m_instance{this};
};

// The kind caption of an entry of c1 (0 .. 9) in a lottery variant: "เลข3ตัวบน" ...
QString logKindCaption(int entry, int lotteryVariant);

} // namespace prize
