#pragma once
// What the two periodic settlement windows share ("Liquidazione Iva"): the
// period, the options and the run behind "OK".  LIQIVA and its plain twin
// LIQIVAXX differ in their look, in how they enable the interest rate, and in
// that the twin closes after a run.  And the hand-over of composed settlement
// lines to the preview, which the annual window uses too.

#include "vat/settlement/PeriodChoiceWindows.h"
#include "vat/settlement/Settlement.h"

#include "shared/Window.h"

#include <functional>

class AmountField;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace settlement {

// Sends the lines to the preview's document as they are (the preview breaks
// the pages), calls `beforeOutput` once the lines are in, then shows the
// preview or leaves the document to the printer.
void PrintSettlementLines(const QStringList& lines, bool preview, const QString& documentName,
                          const std::function<void()>& beforeOutput = {});

// A small painted picture of the settlement windows: 0 a calculator, 1 coins,
// 2 a ledger.
QPixmap SettlementPicture(int which);

class SettlementWindow : public windows::Form {
    Q_OBJECT
public:
    QRadioButton* Option1 = nullptr;   // "Mensile"
    QRadioButton* Option2 = nullptr;   // "Trimestrale"
    QRadioButton* mese[13] = {};       // mese1 … mese12 (index 0 unused)
    QRadioButton* trim[5] = {};        // trim1 … trim4 (index 0 unused)
    QCheckBox* Check1 = nullptr;       // "Definitiva"
    QCheckBox* Check2 = nullptr;       // "Ventilazione Iva"
    QCheckBox* Check3 = nullptr;       // "Antepr. di stampa"
    QCheckBox* Check4 = nullptr;       // "Intestaz. azienda"
    QCheckBox* Check5 = nullptr;       // "Interessi versamento trimestrale:"
    QCheckBox* Check6 = nullptr;       // "Totali arrotondati ad un Euro"
    QCheckBox* Check20 = nullptr;      // "Stampa anche descrizione codici"
    QLabel* Label1 = nullptr;          // "Note:"
    QLabel* Label2 = nullptr;          // "Importo corrispettivi:"
    QLabel* Label3 = nullptr;          // the codes kept out of the ventilation
    QLabel* Label4 = nullptr;          // "Salto righe iniziali:"
    AmountField* text3 = nullptr;      // the receipts amount to ventilate
    QLineEdit* codes[5] = {};          // text4 … text8
    AmountField* text600 = nullptr;    // the interest rate, percent
    QLineEdit* text1 = nullptr;        // first note line
    QLineEdit* text2 = nullptr;        // second note line
    QLineEdit* text40 = nullptr;       // kept, not used by the run
    QPushButton* command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "&Annulla"
    QGroupBox* frameIva = nullptr;     // LIQIVAXX only: "Iva", "Mese", "Trimestre"
    QGroupBox* frameMese = nullptr;
    QGroupBox* frameTrimestre = nullptr;

    // The period the options choose.
    Period period() const;

protected:
    SettlementWindow(const windows::WindowSetup& setup, bool alternative, QWidget* parent);

private:
    PeriodButtons buttons() const;
    void monthlyChosen();
    void quarterlyChosen();
    void interestClicked();
    void ventilationClicked();
    void run();
    bool readOptions(PeriodOptions& o);

    bool alternative_;
};

}  // namespace settlement
