#pragma once
// The backup restorer's window: lists the safety copies of one of the four copy folders, shows the details of the
// copy clicked, and puts it in place of the live database after offering to save the live file. Closing it starts
// the main program again.
#include "restorer/backups.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace restorer {

class TfrMain : public QWidget {
    Q_OBJECT
public:
    TfrMain();

    QGroupBox* GroupBox1 = nullptr;       // "เลือกข้อมูลสำรอง"
    QRadioButton* RadioButton1 = nullptr; // dbbackup
    QRadioButton* RadioButton2 = nullptr; // dbautotime
    QRadioButton* RadioButton3 = nullptr; // dbcompact
    QRadioButton* RadioButton4 = nullptr; // lastdb
    QLineEdit* Edit1 = nullptr;           // folder
    QLineEdit* Edit2 = nullptr;           // file mask
    QCheckBox* CheckBox1 = nullptr;       // Include subfolders
    QListWidget* ListBox1 = nullptr;      // names
    QListWidget* ListBox2 = nullptr;      // dates, row by row beside the names
    QLabel* lblNumberFound = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblModified = nullptr;
    QPushButton* BitBtn1 = nullptr;       // "แทนที่ฐานข้อมูล"

    void RadioButtonClick(QRadioButton* button);
    void RefreshBackupList();
    void ListBox1Click();
    void ListBox1DblClick();
    void BitBtn1Click();

    // The full path of the entry last clicked; empty until one is.
    QString chosenCopy() const { return m_chosen; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override; // FormClose

private:
    void FormCreate();
    void FormShow();
    void chooseFolder(const QString& caption);

    QString m_programFolder;
    QList<FoundFile> m_found;
    QString m_chosen;
    bool m_shown = false;
};

// Date and time of a file as the lists and the details show them (the short format of the locale).
QString fileTimeText(const QDateTime& time);

} // namespace restorer
