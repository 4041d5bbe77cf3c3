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

namespace {
QLineEdit* makeField(QWidget* parent, const char* name, int maxLength, int top, int width) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setMaxLength(maxLength);
    t->setFont(QFont(QStringLiteral("Courier New"), 10));
    t->setGeometry(twips(1980), twips(top), twips(width), twips(315));
    return t;
}
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(twips(240), twips(top + 30), twips(1680), twips(255));
    return l;
}
}  // namespace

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

    Label1 = makeLabel(this, "Label1", QStringLiteral("Ragione sociale:"), 240);
    text1 = makeField(this, "text1", 40, 240, 4140);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Indirizzo:"), 660);
    text2 = makeField(this, "text2", 40, 660, 4140);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Città:"), 1080);
    text3 = makeField(this, "text3", 40, 1080, 4140);
    Label4 = makeLabel(this, "Label4", QStringLiteral("Partita iva:"), 1500);
    text4 = makeField(this, "text4", 16, 1500, 2040);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setGeometry(twips(3240), twips(2160), twips(1320), twips(405));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(4740), twips(2160), twips(1320), twips(405));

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
