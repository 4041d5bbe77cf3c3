#pragma once
// RIEPCORR: the VAT of the internal documents and fiscal receipts of a span
// of dates, by rate ("Riepilogo iva corrispettivi").

#include "shared/Window.h"
#include "vat/registers/ReceiptsSummary.h"

#include <vector>

class DateField;
class FieldChecks;
class QLabel;
class QPushButton;
class QScrollArea;

class RIEPCORR : public windows::Form {
    Q_OBJECT
public:
    explicit RIEPCORR(QWidget* parent = nullptr);

    // "OK": sums the documents of the span and shows a row per rate.
    void SummarizeReceiptsVat();
    // The rows shown.
    int rowCount() const { return int(Aliquota.size()); }

    QLabel* Label1;  // "Dalla data:"
    DateField* text1;
    QLabel* Label2;  // "Alla data:"
    DateField* text2;
    QLabel* Label4;  // "Aliquota"
    QLabel* Label5;  // "Imponibile"
    QLabel* Label6;  // "Iva"
    QLabel* Label7;  // "Totale"
    // Result row n at element n - 1, as many as there are rates with takings.
    std::vector<QLabel*> Aliquota;
    std::vector<QLabel*> imponibile;
    std::vector<QLabel*> Iva;
    std::vector<QLabel*> Totale;
    QLabel* Label3;  // the grand total
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearRows();
    void addRow(const vat::SummaryRow& row);
    bool checkFrom();
    bool checkTo();

    QScrollArea* rowsArea_;
    QWidget* rowsBox_;
    FieldChecks* checks_;
    vat::SummaryRates rates_{};
};
