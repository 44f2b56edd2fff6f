#pragma once
// The choice of the customer the rows are written for, of his sheet and of the rows the bet grid shows.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace db {
class Dataset;
}

namespace entry {

class Session;

class CustomerChoice : public QWidget {
    Q_OBJECT
public:
    explicit CustomerChoice(Session& session, QWidget* parent = nullptr);

    // The customers of the box; none chosen, "แบบรวม" (the combined entry) shown.
    void showCustomers(const QStringList& names);

    void dbc1Click();
    void dbc1Change();
    void Label19Click();
    void ComboBox1Change();
    void ComboBox2Select();

    QLabel* Label19;
    QComboBox *dbc1, *ComboBox1, *ComboBox2;

signals:
    // Chosen in the box: the name and its place (1 when none).
    void customerChosen(const QString& name, int index);
    // The box's text changed by a choice or by typing.
    void customerChanged(const QString& name);
    // The rows take the sheet customer's name; created: it was added to cus.
    void sheetOpened(const QString& sheet, bool created);
    // The rows box's choice, stored.
    void rowsShownChanged(int rows);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Session& m_session;
};

} // namespace entry
