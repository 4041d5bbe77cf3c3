// An information page on the publisher's other programs.
#include "app/INFO1.h"


#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Fills a 560 × 120 pixmap with the colour and centres the title on it in bold white 30-pixel
// Arial.
QPixmap banner(const QString& title, const QColor& colour) {
    QPixmap pm(560, 120);
    pm.fill(colour);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, title);
    return pm;
}

}  // namespace

// No size in the options: the window is placed at the top left and sized 620 × 520 in pixels by
// move and resize.
INFO1::INFO1(QWidget* parent)
    : windows::Form({.name = "INFO1", .title = QStringLiteral("Informazioni"), .background = false, .escapeCloses = true},
                    parent) {
    move(0, 0);
    resize(620, 520);

    VSView1 = add<QScrollArea>("VSView1");
    // The page is stretched to the view port's width, so only the height scrolls.
    VSView1->setWidgetResizable(true);
    // The banners and the text belong to page, which setWidget hands to the scroll area together
    // with its column layout.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QLabel(page);
    top->setPixmap(banner(QStringLiteral("Altri programmi per la tua impresa"), QColor(20, 90, 150)));
    column->addWidget(top);
    // Made on page, not with add, so that it goes into the column layout instead of a fixed place.
    RichTextBox1 = windows::Make<QTextBrowser>(page, "RichTextBox1");
    // Keeps the text readable between the two 120-pixel banners; a taller page scrolls.
    RichTextBox1->setMinimumHeight(300);
    RichTextBox1->setHtml(QStringLiteral(
        "<h3>Programmi per l'ufficio</h3>"
        "<p>Accanto alla contabilità sono disponibili programmi per la gestione del personale, per la "
        "tenuta dei registri obbligatori e per l'archiviazione dei documenti.</p>"
        "<p>Tutti i programmi condividono lo stesso modo di lavorare: chi conosce uno di essi è subito a "
        "suo agio con gli altri.</p>"
        "<p>Per informazioni rivolgersi al proprio rivenditore.</p>"));
    column->addWidget(RichTextBox1);
    auto* bottom = new QLabel(page);
    bottom->setPixmap(banner(QStringLiteral("Chiedi al tuo rivenditore"), QColor(40, 130, 80)));
    column->addWidget(bottom);
    VSView1->setWidget(page);

    // The scroll area fills the whole window, with no margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VSView1);
}

TAVRO_REGISTER_WINDOW(INFO1)
