// The print preview window and the one instance that every report uses.
#include "shared/ANTEP.h"

#include "platform/Platform.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

ANTEP* g_instance = nullptr;

// Layout of the design, in twips: the preview area's left and top edges.
constexpr int kPreviewLeft = 1800;
constexpr int kPreviewTop = 240;

// "###": a whole number without leading zeros, nothing for zero.
QString formatHashes(int n) { return n == 0 ? QString() : QString::number(n); }

}  // namespace

// The decoration under the buttons: a small printer.
QPixmap PrinterPicture() {
    QPixmap pm(64, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(16, 2, 32, 20));  // sheet going in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(4, 18, 56, 24), 4, 4);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 34, 36, 20));  // sheet coming out
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = 40; y <= 50; y += 4) p.drawLine(QPointF(18, y), QPointF(46, y));
    p.setBrush(QColor(40, 180, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(50, 23, 5, 5));
    return pm;
}

// Its background is set where it loads, with the style colours of the
// parameters under the picture.
ANTEP::ANTEP(QWidget* parent)
    : windows::Dialog({.name = "ANTEP", .title = QStringLiteral("Anteprima di stampa"), .background = false,
                       .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint},
                      parent) {
    setSizeGripEnabled(true);
    resize(twips(13650), twips(7860));

    auto label = [this](const char* name, const QString& text, int left, int top, int width, int height, bool value) {
        auto* l = add<QLabel>(name, text, {left, top, width, height});
        if (value) {
            // The value labels stand on light grey.
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, QColor(224, 224, 224));
            l->setPalette(pal);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAlignment(Qt::AlignCenter);
        }
        return l;
    };
    auto spin = [this](const char* name, int top) {
        return add<print::SpinButton>(name, {240, top, 285, 420});
    };
    auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = add<QPushButton>(name, caption, {240, top, 1335, 420});
        b->setAutoDefault(false);
        return b;
    };

    Label2 = label("Label2", QStringLiteral("Zoom"), 240, 240, 1335, 255, false);
    Spin2 = spin("Spin2", 540);
    Label3 = label("Label3", QStringLiteral("80"), 645, 600, 930, 300, true);
    Label4 = label("Label4", QStringLiteral("Pagina"), 240, 1140, 1335, 255, false);
    Spin = spin("Spin", 1440);
    Label1 = label("Label1", QStringLiteral("1"), 645, 1500, 930, 300, true);
    Spin3 = spin("Spin3", 2040);
    Label5 = label("Label5", QStringLiteral("1/1"), 645, 2100, 930, 300, true);
    command1 = button("command1", QStringLiteral("&Stampa"), 2760);
    Command2 = button("Command2", QStringLiteral("S&tampante"), 3300);
    Commad5 = button("Commad5", QStringLiteral("&Crea PDF"), 3840);
    Command3 = button("Command3", QStringLiteral("&Annulla"), 4380);
    Image1 = add<QLabel>("Image1", {240, 5100, 1335, 900});
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(PrinterPicture());

    vsPrinter = add<print::PrintPreview>(
        "vsPrinter", {kPreviewLeft, kPreviewTop, 13650 - kPreviewLeft - kPreviewTop, 7860 - 2 * kPreviewTop});
    vsPrinter->setDocument(&document_);

    Spin->setMinimum(1);
    Spin->setMaximum(1);
    Spin->setValue(1);

    connect(Spin2, &print::SpinButton::spinUp, this, [this] { stepZoom(5); });
    connect(Spin2, &print::SpinButton::spinDown, this, [this] { stepZoom(-5); });
    connect(Spin, &print::SpinButton::valueChanged, this, [this](int v) { showPageOf(v); });
    connect(Spin3, &print::SpinButton::spinDown, this, [this] {
        vsPrinter->setPreviewPage(1);
        Spin->setValue(1);
    });
    connect(Spin3, &print::SpinButton::spinUp, this, [this] {
        // The last page; an empty document has none to go to.
        const int last = document_.pageCount();
        if (last < 1) return;
        vsPrinter->setPreviewPage(last);
        Spin->setMaximum(last);
        Spin->setValue(last);
    });
    connect(&document_, &print::PrintDocument::documentChanged, this, [this] { onDocumentChanged(); });
    connect(command1, &QPushButton::clicked, this, [this] { printAndClose(); });
    connect(Command2, &QPushButton::clicked, this, [this] { choosePrinterAndPrint(); });
    connect(Commad5, &QPushButton::clicked, this, [this] { createPdf(); });
    connect(Command3, &QPushButton::clicked, this, [this] { unload(); });

    load();
}

ANTEP::~ANTEP() {
    vsPrinter->setDocument(nullptr);
    if (g_instance == this) g_instance = nullptr;
}

void ANTEP::load() {
    windows::CentreOnScreen(this);
    // The window background of the parameters.
    static const QColor backgrounds[] = {QColor(215, 240, 247), QColor(189, 211, 255), QColor(224, 224, 224)};
    const double style = G.param.rb.windowBackgroundStyle;
    if (style == 1 || style == 2 || style == 3) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, backgrounds[int(style) - 1]);
        setPalette(pal);
    }
    // And the main window's background picture, as every window takes it.
    windows::applyWindowBackground(this);
    // The zoom of the parameters, read as a typed number is ("80", " 80",
    // "80%"); a value that is not a zoom the preview can draw gives the real
    // size.
    const double zoom = Val(G.param.rb.previewZoom);
    if (!(std::abs(zoom) < 1e6) || !vsPrinter->setZoom(int(std::lround(zoom)))) vsPrinter->setZoom(100);
    Label3->setText(formatHashes(vsPrinter->zoom()));
    // A freshly loaded window prints directly unless a report asks for the preview.
    document_.setPreview(false);
}

void ANTEP::showModal() {
    vsPrinter->setPreviewPage(1);
    Spin->setMaximum(std::max(1, document_.pageCount()));
    Spin->setValue(1);
    Label1->setText(formatHashes(vsPrinter->previewPage()));
    onDocumentChanged();
    exec();
}

void ANTEP::setViewOnly(bool on) {
    command1->setEnabled(!on);
    Command2->setEnabled(!on);
    Commad5->setEnabled(!on);
}

void ANTEP::unload() {
    if (unloading_) return;
    unloading_ = true;
    if (g_instance == this) g_instance = nullptr;
    done(QDialog::Rejected);
    hide();
    deleteLater();
}

void ANTEP::reject() { unload(); }

void ANTEP::closeEvent(QCloseEvent* e) {
    e->accept();
    unload();
}

void ANTEP::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const int left = vsPrinter->x();
    const int top = vsPrinter->y();
    const int h = height() - 2 * top;
    const int w = width() - left - top;
    // A size that would not be positive keeps the previous one.
    vsPrinter->resize(w > 0 ? w : vsPrinter->width(), h > 0 ? h : vsPrinter->height());
}

void ANTEP::stepZoom(int delta) {
    // A zoom the preview cannot draw is refused and the last one stays.
    vsPrinter->setZoom(vsPrinter->zoom() + delta);
    Label3->setText(formatHashes(vsPrinter->zoom()));
}

void ANTEP::showPageOf(int page) {
    Spin->setMaximum(std::max(1, document_.pageCount()));
    const int shown = std::min(page, Spin->value());
    vsPrinter->setPreviewPage(shown);
    Label1->setText(formatHashes(vsPrinter->previewPage()));
}

void ANTEP::onDocumentChanged() {
    const int pages = document_.pageCount();
    Label5->setText(QStringLiteral("1/") + QString::number(pages));
    Spin->setMaximum(std::max(1, pages));
    Label1->setText(formatHashes(vsPrinter->previewPage()));
}

void ANTEP::printAndClose() {
    document_.printDoc();
    unload();
}

void ANTEP::choosePrinterAndPrint() {
    if (!document_.printerDialog()) return;
    document_.printDoc();
    unload();
}

void ANTEP::createPdf() {
    QString path = platform::current().chooseSaveFile(QStringLiteral("Salva"), QString(), QStringLiteral("*.pdf (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    if (!document_.savePdf(path))
        ShowMessage(QStringLiteral("Non è stato possibile creare il file PDF:\n") + QDir::toNativeSeparators(path),
                    MsgExclamation, QStringLiteral("Attenzione"));
}

ANTEP& PreviewWindow() {
    // Over the window the operator works in, so that it stays on top of it;
    // never over a preview just closed, which is about to be deleted and
    // would take the new one with it.
    if (!g_instance) {
        QWidget* owner = QApplication::activeWindow();
        while (qobject_cast<ANTEP*>(owner)) owner = owner->parentWidget();
        g_instance = new ANTEP(owner);
    }
    return *g_instance;
}

bool PreviewWindowLoaded() { return g_instance != nullptr; }
