/*
 * Shows laid-out pages in a window with paging, zoom, printing and saving as PDF, while a timer
 * counts the pages in short slices on the interface thread. The page view holds references to the
 * dialog's current page and zoom and reads them when it paints, so showPage and setZoom change the
 * value and ask for a repaint. Printing and saving go through outputJob, which works on a page set
 * of its own while the timer rests. Once the count is complete, the preview releases its pages
 * after use.
 */
#include "report/previewdialog.h"

#include "jobs/job.h"
#include "platform/platform.h"
#include "ui/failures.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

// A failed output job is told once: a statement through the error policy, another reason as it stands.
void showFailed(const jobs::Result& r)
{
    // Any other outcome, such as a job the user stopped, is passed over in silence.
    if (r.outcome != jobs::Outcome::Failed)
        return;
    if (r.failure)
        ui::showFailure(*r.failure);
    else
        platform::dialogs().message(r.error, platform::BoxKind::Error);
}

// The shown page on white paper, at the dialog's zoom.
class PageView : public QWidget {
public:
    // Current page and zoom are kept as references, not copies, so they must outlive the view; the
    // dialog passes its own members.
    PageView(Pages& pages, const int& current, const int& zoom) : m_pages(pages), m_current(current), m_zoom(zoom) {}

    // At 96 dots per inch and 150 % this is about 5.67 dots per millimetre, so paper 210 mm wide
    // becomes 1190 dots.
    double dotsPerMm() const { return logicalDpiX() / 25.4 * m_zoom / 100.0; }
    QSize sizeHint() const override
    {
        const QSizeF mm = m_pages.paper();
        return QSize(int(mm.width() * dotsPerMm()), int(mm.height() * dotsPerMm()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Painted before the page is fetched, so a missing page or a failed read leaves clean
        // white paper.
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The exception has to end here, as Qt does not support exceptions that leave an event
        // handler.
        try {
            if (const Page* page = m_pages.page(m_current))
                paintPage(*page, p, dotsPerMm());
            // Once counted, nothing reads on while the page is looked at: the writers of the file must not wait.
            if (m_pages.complete())
                m_pages.release();
        } catch (const db::DbError&) {
            // The rows went away under the preview (a file replaced meanwhile): the page stays blank.
        }
    }

private:
    Pages& m_pages;
    const int& m_current;
    const int& m_zoom;
};

// How many pages a job on these pages has to paint: all of them known by now, or the rows still to read.
void track(Pages& pages, jobs::Progress& p, int done)
{
    // Total and done change their unit together, so the share stays sensible: 1200 of 5000 rows
    // while reading, then 12 of 40 pages. With neither known, nothing is reported.
    if (pages.complete())
        p.setTotal(pages.knownPages()), p.setDone(done);
    else if (pages.expectedRows() > 0)
        p.setTotal(pages.expectedRows()), p.setDone(pages.rowsRead());
}

// Runs output on the preview's pages as a job: on pages of its own over a read-only connection when they stream,
// else on a copy of the laid-out document.
jobs::Result outputJob(Pages& pages, const QString& caption, QWidget* parent,
                       const std::function<bool(Pages&, const PageProgress&)>& output)
{
    // The recipe and output are captured by value and the page set is built inside the job, so the
    // job does not share the preview's reading position.
    if (const auto& recipe = pages.recipe())
        return jobs::runReadOnly(caption, recipe->connectionString,
                                 [streamed = *recipe, output](std::shared_ptr<db::Connection> c, jobs::Progress& p) {
                                     Pages own(streamed, std::move(c));
                                     return output(own, [&](int done) {
                                         track(own, p, done);
                                         // False asks the output to stop, which is how a cancelled
                                         // job reaches the painting code.
                                         return !p.cancelled();
                                     });
                                 }, parent);
    // The document is copied before the job starts and its pages are all known, so the total is
    // set once and done counts pages.
    return jobs::run(caption, [document = pages.document(), output](jobs::Progress& p) {
        Pages own(document);
        p.setTotal(own.knownPages());
        return output(own, [&](int done) {
            p.setDone(done);
            return !p.cancelled();
        });
    }, parent);
}

// While an output job runs the preview counts no pages: the job lays them out on its own, and the interface thread
// counting beside the job's painters would hold up the loop.
class PausedCount {
public:
    // The timer's state is read in the initialiser list, before the body stops it.
    explicit PausedCount(QTimer* counting) : m_counting(counting), m_was(counting->isActive()) { m_counting->stop(); }
    ~PausedCount()
    {
        // A count that had already ended, or stopped at a failed read, is not started again.
        if (m_was)
            m_counting->start(0);
    }
    PausedCount(const PausedCount&) = delete;
    PausedCount& operator=(const PausedCount&) = delete;

private:
    QTimer* m_counting;
    bool m_was;
};

} // namespace

PreviewDialog::PreviewDialog(Pages& pages, QWidget* parent) : QDialog(parent), m_pages(pages)
{
    setWindowTitle(pages.title());
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    // The paging buttons stay enabled at both ends; showPage ignores an index out of range.
    bar->addAction(QStringLiteral("|<"), this, [this] { showPage(0); })->setToolTip(QStringLiteral("หน้าแรก"));
    bar->addAction(QStringLiteral("<"), this, [this] { showPage(m_current - 1); })->setToolTip(QStringLiteral("หน้าก่อน"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setRange(1, 1);
    // Without this, typing 125 would jump to pages 1 and 12 on the way.
    m_pageBox->setKeyboardTracking(false);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int n) { showPage(n - 1); });
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(this);
    bar->addWidget(m_pageCount);
    bar->addAction(QStringLiteral(">"), this, [this] { showPage(m_current + 1); })->setToolTip(QStringLiteral("หน้าถัดไป"));
    bar->addAction(QStringLiteral(">|"), this, [this] {
        // The last page is not known until the count ends, so it is pushed on here with a far
        // larger limit than the timer's. If it is still not complete, the last page known so far
        // is shown.
        m_pages.countFor(60000);
        showPage(m_pages.knownPages() - 1);
    })->setToolTip(QStringLiteral("หน้าสุดท้าย"));
    bar->addSeparator();
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setEditable(true);
    for (int z : {50, 75, 80, 100, 110, 120, 130, 150, 160, 200})
        m_zoomBox->addItem(QString::number(z) + QLatin1Char('%'));
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int z = m_zoomBox->lineEdit()->text().remove(QLatin1Char('%')).trimmed().toInt(&ok);
        // Text that is not a number falls back to the current zoom, and setZoom writes that over
        // it.
        setZoom(ok ? z : m_zoom);
    });
    // This signal comes from the user's choice alone, so the text that setZoom writes does not
    // call it again.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int i) {
        setZoom(m_zoomBox->itemText(i).remove(QLatin1Char('%')).toInt());
    });
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    bar->addAction(QStringLiteral("พิมพ์"), this, &PreviewDialog::print);
    QAction* pdf = bar->addAction(QStringLiteral("PDF"));
    pdf->setToolTip(QStringLiteral("บันทึกเป็นไฟล์ PDF"));
    connect(pdf, &QAction::triggered, this, [this] {
        const QString path = platform::dialogs().saveFileName(QStringLiteral("บันทึกเป็นไฟล์ PDF"), QString(),
                                                              QStringLiteral("PDF (*.pdf)"));
        // A dialog closed without a choice gives an empty path.
        if (!path.isEmpty())
            savePdf(path);
    });

    m_area = new QScrollArea(this);
    m_area->setAlignment(Qt::AlignHCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_pages, m_current, m_zoom);
    // The scroll area takes ownership of the view, which was made without a parent.
    m_area->setWidget(m_view);
    layout->addWidget(m_area);

    m_counting = new QTimer(this);
    connect(m_counting, &QTimer::timeout, this, &PreviewDialog::countMore);
    // An interval of 0 fires whenever the event loop has nothing else waiting, so counting fills
    // the idle time and input is still handled between slices.
    m_counting->start(0);
    // Stands after the view and the zoom box are made, because setZoom uses both.
    setZoom(pages.zoom());
    updatePosition();
}

void PreviewDialog::showPage(int index)
{
    // The index starts at 0. Until the count is complete the upper end is open, and a null page
    // below tells that there is none.
    if (index < 0 || (m_pages.complete() && index >= m_pages.knownPages()))
        return;
    // The page is fetched before m_current changes, so when it is missing or cannot be read the
    // shown page stays the current one.
    try {
        if (!m_pages.page(index))
            return;
        if (m_pages.complete())
            m_pages.release();
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return;
    }
    m_current = index;
    updatePosition();
    m_view->update();
}

void PreviewDialog::setZoom(int percent)
{
    // 5 becomes 10 and 1000 becomes 400; the box is then rewritten, so it shows the zoom in force
    // and not what was typed.
    m_zoom = std::clamp(percent, 10, 400);
    m_zoomBox->lineEdit()->setText(QString::number(m_zoom) + QLatin1Char('%'));
    // The scroll area does not resize its widget by itself, so the view takes its new size here
    // and the scroll bars follow.
    m_view->resize(m_view->sizeHint());
    m_view->update();
}

void PreviewDialog::countMore()
{
    try {
        // Works in small slices so that the window stays responsive; as long as the result is
        // false the timer simply calls again.
        if (m_pages.countFor(15)) {
            m_counting->stop();
            m_pages.release();
        }
    } catch (const db::DbError&) {
        // The count stops where the rows could not be read; the pages known stay shown.
        m_counting->stop();
    }
    updatePosition();
}

void PreviewDialog::updatePosition()
{
    // At least 1, so that the box has a valid range even when no page is known.
    const int known = std::max(1, m_pages.knownPages());
    {
        // A change of range or value would otherwise emit valueChanged, call showPage and come
        // back here.
        const QSignalBlocker quiet(m_pageBox);
        m_pageBox->setRange(1, known);
        m_pageBox->setValue(m_current + 1);
    }
    // The plus sign tells that more pages may follow: " / 40+ " while counting, " / 40 " once
    // complete.
    m_pageCount->setText(QStringLiteral(" / %1%2 ").arg(known).arg(m_pages.complete() ? QString() : QStringLiteral("+")));
}

void PreviewDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown)
        showPage(m_current + 1);
    else if (e->key() == Qt::Key_PageUp)
        showPage(m_current - 1);
    else
        QDialog::keyPressEvent(e);
}

bool PreviewDialog::savePdf(const QString& path)
{
    // Lives until the function returns, so counting resumes after a failure message has been
    // closed.
    const PausedCount paused(m_counting);
    const jobs::Result r = outputJob(m_pages, QStringLiteral("บันทึกเป็นไฟล์ PDF"), this,
                                     [path](Pages& pages, const PageProgress& progress) {
                                         QString why;
                                         // An empty reason with a false result means the user
                                         // stopped the job. A reason with text is thrown, so that
                                         // it is not mistaken for a stop.
                                         if (writePdf(pages, path, &why, progress))
                                             return true;
                                         if (why.isEmpty())
                                             return false; // stopped
                                         throw std::runtime_error(why.toStdString());
                                     });
    showFailed(r);
    return r.outcome == jobs::Outcome::Done;
}

void PreviewDialog::print()
{
    // Shared, because the job's function holds the printer too and a std::function needs captures
    // that can be copied.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), m_pages.orientation(), QMarginsF(0, 0, 0, 0)));
    printer->setDocName(m_pages.title());
    QPrintDialog choose(printer.get(), this);
    if (choose.exec() != QDialog::Accepted)
        return;
    // Created after the print dialog, so the count goes on while the user is still choosing.
    const PausedCount paused(m_counting);
    const jobs::Result r = outputJob(m_pages, QStringLiteral("พิมพ์"), this,
                                     [printer](Pages& pages, const PageProgress& progress) {
                                         // paint returns false both for a stop and for a failure;
                                         // the wrapper remembers which it was, so that a stop
                                         // shows no error.
                                         bool stopped = false;
                                         const PageProgress told = [&](int done) {
                                             stopped = !progress(done);
                                             return !stopped;
                                         };
                                         if (paint(pages, *printer, told))
                                             return true;
                                         if (!stopped)
                                             throw std::runtime_error("พิมพ์ไม่ได้");
                                         // Ends the print run for a stopped job instead of letting
                                         // it finish as a shorter document.
                                         printer->abort();
                                         return false;
                                     });
    showFailed(r);
}

} // namespace report
