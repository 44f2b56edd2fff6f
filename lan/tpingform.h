#pragma once
// "PingForm": sends ICMP echo requests to a server every half second while it answers.
#include "ui/singleinstance.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace lan {

// A filled circle of one colour.
class Circle : public QWidget {
    Q_OBJECT
public:
    explicit Circle(QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_colour = Qt::white;
};

class TPingForm : public QWidget {
    Q_OBJECT
public:
    explicit TPingForm(QWidget* parent = nullptr);

    static TPingForm* instance() { return ui::SingleInstance<TPingForm>::instance(); }

    // How long one request waits for its reply.
    static constexpr int kReplyWaitMs = 1000;

    QLabel* Label1 = nullptr;        // "Server Name  /   IP"
    QLineEdit* Edit1 = nullptr;      // the target
    QPushButton* Button1 = nullptr;  // "Start"
    QPushButton* Button2 = nullptr;  // "Stop"
    QPlainTextEdit* Memo1 = nullptr; // one line per reply
    Circle* Shape1 = nullptr;        // green: a reply; red: none; white: stopped
    QTimer* Timer1 = nullptr;        // 500 ms

    void Edit1Change();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    QString target() const { return m_target; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString m_target;
    ui::SingleInstance<TPingForm> m_instance{this};
};

} // namespace lan
