// REGDATI: changes the name, address, city and VAT number of the current
// company ("Variazione dati aziendali").
#include "company/REGDATI.h"

#include "company/CompanyData.h"
#include "company/WindowPlacement.h"
#include "shared/Twips.h"
#include "shared/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

REGDATI::REGDATI(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGDATI"));
    setWindowTitle(QStringLiteral("Variazione dati aziendali"));
    setFixedSize(twips(6360), twips(2940));
    setAttribute(Qt::WA_DeleteOnClose);
    windows::applyWindowBackground(this);
    // In the main window's area: centred across, an eighth of the free height down.
    if (QMdiArea* area = windows::mdiArea()) {
        const QSize free = area->viewport()->size() - size();
        move(qMax(0, free.width() / 2), qMax(0, free.height() / 8));
    }

    addCompanyRows(this, company::FieldColumn{1680, 1980}, 4140);
    addButtons(this, 3240, 2160);

    connect(command1, &QPushButton::clicked, this, [this] { SaveCompanyData(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    CompanyRecord r;
    if (company::LoadCompanyData(r)) {
        text1->setText(r.companyName);
        text2->setText(r.address);
        text3->setText(r.city);
        text4->setText(r.vatNumber);
        loadedName_ = r.companyName;
    } else {
        // Without the company's record there is nothing to save over it.
        command1->setEnabled(false);
    }
}

void REGDATI::SaveCompanyData() {
    const company::CompanyDataOutcome out =
        company::SaveCompanyData(loadedName_, {text1->text(), text2->text(), text3->text(), text4->text()});
    if (out == company::CompanyDataOutcome::NameMissing) text1->setFocus();
    if (out == company::CompanyDataOutcome::Saved) closeWindow();
}

void REGDATI::closeWindow() {
    // Closing unloads: the next opening loads the company afresh.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
        return;
    }
    close();
}

void REGDATI::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Shown on its own (no main window): placed on the screen by the same rule.
    if (!windows::mdiArea() && isWindow()) company::CentreOnScreen(this, true);
}

TAVRO_REGISTER_WINDOW(REGDATI, Modeless)
