#include "registrations/sales/CreditNoteWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registrations::sales {

RegistrationLayout CreditNoteLayout(const char* name, const QString& title, bool revision) {
    RegistrationLayout l;
    l.setup = {.name = name, .title = title, .twipsSize = {9180, 6060},
               .placement = revision ? windows::Placement::Screen : windows::Placement::Area, .unloadOnClose = true};
    if (!revision) l.setup.editMenu = false;
    l.numberLabel = QStringLiteral("N. nota credito:");
    l.documentDateLabel = QStringLiteral("Data nota credito:");
    l.totalLabel = QStringLiteral("Totale:");
    if (revision) {
        l.presetDates = false;
        l.secondButton = QStringLiteral("&Elimina");
    }
    return l;
}

void WidenHeaderLabels(QLabel* numberLabel, QLineEdit* number, QLabel* dateLabel, QLineEdit* date) {
    // "N. nota credito:" and "Data nota credito:" are longer than the
    // invoice's labels: the header fields move right to make room, the date
    // ending where the total does.
    numberLabel->setGeometry(windows::TwipsRect{2760, 270, 1500, 255}.pixels());
    number->setGeometry(windows::TwipsRect{4260, 240, 960, 315}.pixels());
    dateLabel->setGeometry(windows::TwipsRect{5820, 270, 1740, 255}.pixels());
    date->setGeometry(windows::TwipsRect{7620, 240, 1320, 315}.pixels());
}

}  // namespace registrations::sales
