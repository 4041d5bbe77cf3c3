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
    QCheckBox* Check1;  // "Multivolume"
    QCheckBox* Check4;  // the CD
    QComboBox* cboDevices;     // "Drive"
    QComboBox* cboWriteSpeed;  // "Velocità"
    QLineEdit* text90;         // "Etichetta di volume"
    QComboBox* Drive1;  // "Unità"
    QListWidget* Dir1;  // "Directory"
    QProgressBar* ProgressBar1;
    QLabel* Label50;  // status line
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // The folder the backup file goes to.
    QString destination() const;
    bool openDestination(const QString& folder);

    // The position in cboDevices of the writer accepted; -1 when none.
    int WriterDeviceIndex = -1;
    // The temporary backup file the disc write takes (without ".zip").
    QString DiscFileBase;

private:
    void FillWriterDevices();
    void FillWriteSpeeds();
    void discOption(bool on);
    bool StartDiscWrite();
    void endOfDiscWrite();
    void companyChosen();
    void nameFromChoice(bool withArchivi);
    void run();

    FolderLists* lists_;
    QList<QWidget*> discControls_, discLabels_, folderControls_;
    bool writing_ = false;
};
