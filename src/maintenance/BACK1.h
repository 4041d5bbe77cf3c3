#pragma once
// "Backup archivi": backs up a company year, with its company and the common
// archives or the whole data folder, into a zip file in a chosen folder.

#include "shared/Window.h"

class FolderLists;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class BACK1 : public windows::Dialog {
    Q_OBJECT
public:
    explicit BACK1(QWidget* parent = nullptr);

    QComboBox* Combo1;  // "Azienda"
    QComboBox* Combo2;  // "Anno"
    QLineEdit* text1;   // "Nome file di backup"
    QCheckBox* check2;  // "Backup degli archivi comuni"
    QCheckBox* Check3;  // the whole data folder
    QComboBox* Drive1;  // "Unità"
    QListWidget* Dir1;  // "Directory"
    QProgressBar* ProgressBar1;
    QLabel* Label50;  // status line
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // The folder the backup file goes to.
    QString destination() const;
    bool openDestination(const QString& folder);

private:
    void companyChosen();
    void nameFromChoice(bool withArchivi);
    void run();

    FolderLists* lists_;
};
