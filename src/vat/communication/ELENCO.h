#pragma once
// ELENCO: the yearly communication of VAT-relevant operations ("Comunicazione
// Operazioni IVA Spesometro"): the taxpayer's data, the excluded VAT codes,
// the six lists of operations, the saved work and the telematic file.

#include "shared/Window.h"
#include "vat/communication/Communication.h"

#include <array>

class DateField;
class AmountField;
class FieldChecks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTextEdit;

namespace comm {
class CommListModel;
}

class ELENCO : public windows::Form {
    Q_OBJECT
public:
    explicit ELENCO(QWidget* parent = nullptr);

    // The communication as the window shows it.
    comm::Communication communication() const;
    // Shows the taxpayer's data and the exclusions of `c` (not the year).
    void showTaxpayer(const comm::Communication& c);
    // The rows of a list; a row appended by the manual windows.
    const std::vector<comm::Row>& rows(comm::ListId list) const { return value_.list(list); }
    void appendRow(comm::ListId list, comm::Row row);
    QTableView* view(comm::ListId list) const { return views_[std::size_t(list)]; }

    // The buttons' operations.
    void LoadWithVatNumber(comm::ListId list);  // "Carica dati" of the sales and purchases
    void LoadResidentsWithoutVatNumber();      // "Carica dati " of the list without VAT number
    void RemoveSelectedRow(comm::ListId list);
    void SetSelectedPaymentMode(comm::ListId list, int mode);
    void AddManualNonResidentRow();
    void AddManualResidentNoteRow();
    void AddManualNonResidentNoteRow();
    void FindPartyByName();
    void SaveCommWorkFile();
    void LoadCommWorkFile();
    void WriteCommunicationFile();
    void RefreshPathLabel();

    QTabWidget* TabPro1;
    // "Dati contribuente"
    QLineEdit *text1, *text2, *text3, *text4, *text5, *text500, *text501, *text503, *text504, *text7, *text8, *text10;
    DateField *text502, *text9;
    QRadioButton *Option1, *Option2;
    QComboBox *Combo500, *Combo2;
    // "Parametri Iva": boxes 1 to 12 at elements 0 to 11
    std::array<QComboBox*, 12> Combo1A{};
    // The three tabs of residents
    QPushButton *Command2, *Command4, *Command110, *Command111, *Command3, *Command5;
    QCheckBox* Check1;
    QListWidget* List1;
    QLabel* Label3;
    QProgressBar* ProgressBar1;
    QPushButton *Command10, *Command12, *XPButton202, *XPButton203, *command11, *Command14;
    QCheckBox* check2;
    QListWidget* Flist1;
    QLabel* Flabel3;
    QPushButton *XPButton204, *XPButton205, *XPButton209, *XPButton2010, *XPButton206, *XPButton208;
    QCheckBox* Check3;
    QListWidget* List2;
    QLabel* Label4;
    // The three manual tabs: their fields in the order of the list's columns
    std::vector<QWidget*> nonResidentFields, residentNoteFields, nonResidentNoteFields;
    QPushButton *Command60, *XPButton2011, *XPButton2013, *XPButton2014, *XPButton2016, *XPButton2017;
    // "Generazione file"
    QPushButton* Command50;
    QLabel* Label5;
    QTextEdit* Text1Guida;
    QPushButton *command1, *command51, *command52;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTaxpayerTab(QWidget* page);
    void buildResidentTab(QWidget* page, comm::ListId list);
    std::vector<QWidget*> buildManualTab(QWidget* page, comm::ListId list);
    void buildViews();
    void fillVatCodes();
    void choosePersonGroup(bool legal);
    // The fields of a manual tab as cells of its list; false when a check
    // refused them (its message given, the focus on the field).
    bool manualRow(comm::ListId list, comm::Row& row);

    comm::Communication value_;
    std::array<QTableView*, comm::kListCount> views_{};
    std::array<comm::CommListModel*, comm::kListCount> models_{};
    FieldChecks* checks_;
};
