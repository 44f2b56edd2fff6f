/*
 * Pings a chosen host again and again, logging each reply as a line of text and showing the latest
 * outcome as a coloured circle. Typing refreshes the stored target, Start checks it and runs the
 * timer, and each tick sends one request. A reply leaves the timer running; the first miss stops
 * it until Start is pressed again.
 */
#include "lan/tpingform.h"

#include "platform/paths.h"
#include "platform/platform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace lan {

Circle::Circle(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

void Circle::setColour(const QColor& c)
{
    m_colour = c;
    update();
}

void Circle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(m_colour);
    // Drawn one pixel inside the widget, 38 by 38 of its 40 by 40, so that the outline is not
    // clipped at the edges.
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

TPingForm::TPingForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing also deletes the form, so a pointer kept elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PingForm"));
    setWindowTitle(QStringLiteral("PingForm"));
    Label1 = new QLabel(QStringLiteral("Server Name  /   IP"), this);
    Edit1 = new QLineEdit(QStringLiteral("SERVER"), this);
    Button1 = new QPushButton(QStringLiteral("Start"), this);
    Button2 = new QPushButton(QStringLiteral("Stop"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Shape1 = new Circle(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Shape1, 1, 1);
    grid->addWidget(Button1, 2, 0);
    grid->addWidget(Button2, 2, 1);
    grid->addWidget(Memo1, 3, 0, 1, 2);
    connect(Edit1, &QLineEdit::textChanged, this, &TPingForm::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TPingForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPingForm::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TPingForm::Timer1Timer);
    // The default text was set before textChanged was connected; without this call m_target would
    // stay empty until the first edit.
    Edit1Change();
}

void TPingForm::Edit1Change() { m_target = Edit1->text().trimmed(); }

void TPingForm::Button1Click()
{
    // The target goes to the network as it stands: only a computer name or an address is sent.
    if (!platform::Paths::validHostName(m_target)) {
        platform::dialogs().refuse(QStringLiteral("ชื่อเครื่องหรือ Ip ไม่ถูกต้อง: ") + Edit1->text());
        return;
    }
    // The first request leaves after 500 ms, not at once; pressing Start again restarts that
    // interval.
    Timer1->start();
}

void TPingForm::Timer1Timer()
{
    // A target changed into something else than a name or an address gets no request: no reply.
    const bool valid = platform::Paths::validHostName(m_target);
    const int bytes = valid ? platform::system().ping(m_target, kReplyWaitMs) : -1;
    // Zero and negative results both end in red below, but only a negative one for a valid target
    // is logged.
    if (bytes > 0) {
        Memo1->appendPlainText(QStringLiteral("Bytes received: ") + QString::number(bytes));
        Shape1->setColour(Qt::green);
        return;
    }
    // An echo that could not even be sent counts as no reply.
    if (valid && bytes < 0)
        qWarning("Ping_Network: no echo sent to %s: %s", qPrintable(m_target),
                 qPrintable(platform::system().lastError()));
    Shape1->setColour(Qt::red);
    Timer1->stop();
}

void TPingForm::Button2Click()
{
    Timer1->stop();
    Shape1->setColour(Qt::white);
    Memo1->clear();
}

void TPingForm::closeEvent(QCloseEvent* e)
{
    // Deletion after a close is deferred, so the timer is stopped now to keep further ticks from
    // pinging meanwhile.
    Timer1->stop();
    m_instance.release();
    QWidget::closeEvent(e);
}

} // namespace lan
