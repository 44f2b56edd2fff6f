#pragma once
// The print preview: one page at a time, laid out and painted when it is shown, so a report of thousands of pages
// opens at once. The page count grows while the later pages are counted between other events. Printing and saving
// as a PDF file run as jobs off the interface thread (jobs::run), with a progress bar and a cancel button.
#include "report/report.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Pages& pages, QWidget* parent = nullptr);

    int currentPage() const { return m_current; } // 0-based
    void showPage(int index);
    // The zoom in percent; the zoom box shows it.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    QComboBox* zoomBox() const { return m_zoomBox; }

    // The whole report written to path as a job (as the PDF button does after asking for the file); true when
    // written. A failure is shown in an error box; a cancelled job leaves no file.
    bool savePdf(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void countMore();
    void updatePosition();
    void print();

    Pages& m_pages;
    int m_current = 0;
    int m_zoom = 100;
    QWidget* m_view = nullptr;
    QScrollArea* m_area = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QTimer* m_counting = nullptr;
};

} // namespace report
