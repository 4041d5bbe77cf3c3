/*
 * Builds a chosen set of property controls from a list of PanelControl descriptions, then moves
 * values between those controls and Type2LayoutField or Type2LayoutRow records. build must run
 * first. It fills the public control pointers, and those for parts not listed stay null; fillLists
 * then fills the combo boxes. Elements and columns share the template helpers for look and
 * content, so both read and write font, colours, alignment and content the same way. The stored
 * Options set the behaviour, and their callbacks are run from the colour buttons and the content
 * options.
 */
#include "layouts/editors/PropertiesPanel.h"

#include "layouts/FieldCodes.h"
#include "layouts/editors/EditorWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace layouts::editors {

// Builds controls in list order. A Frame or Group becomes the holder of the controls that follow
// until End returns to parent, so holders do not nest.
void PropertiesPanel::build(QWidget* owner, QWidget* parent, std::initializer_list<PanelControl> controls,
                            Options options) {
    // Stored before the loop because the number boxes built below read options_.decimals.
    options_ = std::move(options);
    QWidget* holder = parent;
    for (const PanelControl& c : controls) {
        // The generic lambda takes the widget class from the member pointer, so each case builds
        // the right class and stores it in that member.
        auto make = [&]<class W>(W*& slot) { slot = windows::Make<W>(holder, c.name, c.caption, c.rect); };
        auto box = [&](QLineEdit*& slot) {
            make(slot);
            MakeNumberBox(slot, options_.decimals);
        };
        auto swatch = [&](QLabel*& slot, QPushButton*& button) {
            make(slot);
            // The "..." button goes into the same holder right after its swatch, so it takes the
            // next place in the tab order.
            button = windows::Make<QPushButton>(holder, c.button, QStringLiteral("..."), c.buttonRect);
        };
        switch (c.part) {
        case PanelPart::Caption: windows::Make<QLabel>(holder, c.name, c.caption, c.rect); break;
        case PanelPart::Frame: holder = windows::Make<QWidget>(parent, c.name, QString(), c.rect); break;
        case PanelPart::Group: holder = windows::Make<QGroupBox>(parent, c.name, c.caption, c.rect); break;
        case PanelPart::End: holder = parent; break;
        case PanelPart::Left: box(left); break;
        case PanelPart::Top: box(top); break;
        case PanelPart::Width: box(width); break;
        case PanelPart::Height: box(height); break;
        case PanelPart::HeadOption: make(headOption); break;
        case PanelPart::TailOption: make(tailOption); break;
        case PanelPart::FontName: make(fontName); break;
        case PanelPart::FontSize: make(fontSize); break;
        case PanelPart::Bold: make(bold); break;
        case PanelPart::Underline: make(underline); break;
        case PanelPart::Italic: make(italic); break;
        case PanelPart::FontColour: swatch(fontColour, fontColourButton); break;
        case PanelPart::Borders: make(borders); break;
        case PanelPart::BorderColour: swatch(borderColour, borderColourButton); break;
        case PanelPart::BackColour: swatch(backColour, backColourButton); break;
        case PanelPart::Alignment: make(alignment); break;
        case PanelPart::CodeOption: make(codeOption); break;
        case PanelPart::TextOption: make(textOption); break;
        case PanelPart::ContentCaption: make(contentCaption); break;
        case PanelPart::CodeList:
            make(codeList);
            codeList->setFont(QFont(QStringLiteral("Courier New"), 8));
            break;
        case PanelPart::TextBox: make(textBox); break;
        case PanelPart::Picture: make(picture); break;
        case PanelPart::PictureList: make(pictureList); break;
        }
    }
    if (headOption) headOption->setChecked(true);
    for (QLabel* s : {fontColour, borderColour})
        if (s) SetSwatch(s, 0);
    if (backColour) SetSwatch(backColour, 0xFFFFFF);
    // colourButton returns at once for a null button, so a panel without that colour part connects
    // nothing for it.
    colourButton(owner, fontColourButton, fontColour);
    colourButton(owner, borderColourButton, borderColour);
    colourButton(owner, backColourButton, backColour);
    // Both options are connected without a null check, so each panel's list must include
    // CodeOption and TextOption.
    for (QRadioButton* o : {codeOption, textOption})
        QObject::connect(o, &QRadioButton::clicked, owner, [this, code = o == codeOption] {
            chooseContent(code);
            if (options_.contentChosen) options_.contentChosen();
        });
}

// beforeColour runs before the dialog opens. colourChosen runs only when ChooseSwatchColour
// reports a choice, and it receives the swatch that changed.
void PropertiesPanel::colourButton(QWidget* owner, QPushButton* button, QLabel* swatch) {
    if (!button) return;
    QObject::connect(button, &QPushButton::clicked, owner, [this, owner, swatch] {
        if (options_.beforeColour) options_.beforeColour();
        if (ChooseSwatchColour(swatch, owner) && options_.colourChosen) options_.colourChosen(swatch);
    });
}

// borders and pictureList are optional here, but alignment and codeList must exist.
void PropertiesPanel::fillLists(const QStringList& codeItems) {
    FillFontList(fontName);
    FillSizeList(fontSize);
    if (borders) {
        borders->addItems(BorderTexts());
        borders->setCurrentIndex(0);
    }
    alignment->addItems(AlignmentTexts());
    alignment->setCurrentIndex(0);
    if (pictureList) {
        pictureList->addItems(PictureFiles());
        pictureList->setCurrentIndex(-1);
    }
    codeList->addItems(codeItems);
    // The model is sorted before index 0 is chosen, so the first item in sorted order starts
    // selected.
    codeList->model()->sort(0);
    codeList->setCurrentIndex(0);
}

// A stored flag of exactly 1 ticks its box; any other value leaves the box clear.
template <class Slot> void PropertiesPanel::showLook(const Slot& s) {
    SelectExact(fontName, s.fontName);
    SelectExact(fontSize, s.fontSize);
    SelectExact(alignment, s.alignment);
    bold->setChecked(s.bold == 1);
    underline->setChecked(s.underline == 1);
    italic->setChecked(s.italic == 1);
    SetSwatch(fontColour, qint32(s.fontColour));
    SetSwatch(backColour, qint32(s.backColour));
}

// Takes the combo texts as shown, so an empty or typed font name is stored as it stands. Flags are
// stored as 1 or 0.
template <class Slot> void PropertiesPanel::readLook(Slot& s) const {
    s.fontName = fontName->currentText();
    s.fontSize = fontSize->currentText();
    s.alignment = alignment->currentText();
    s.bold = bold->isChecked() ? 1 : 0;
    s.underline = underline->isChecked() ? 1 : 0;
    s.italic = italic->isChecked() ? 1 : 0;
    s.fontColour = SwatchColour(fontColour);
    s.backColour = SwatchColour(backColour);
}

template <class Slot> void PropertiesPanel::showContent(const Slot& s) {
    if (s.contentKind != 1 && s.contentKind != 2) return;  // neither kind: the content stays as it was
    const bool code = s.contentKind == 1;
    (code ? codeOption : textOption)->setChecked(true);
    if (!code) textBox->setText(s.fixedText);
    // With captionFollowsShownSlot the caption changes with the content kind. Without it, only the
    // list and box visibility switch and the caption keeps its text.
    if (options_.captionFollowsShownSlot) {
        showCodeList(code);
    } else {
        codeList->setVisible(code);
        textBox->setVisible(!code);
    }
    // Only a text slot writes the text box, so showing a code slot leaves whatever free text the
    // box already held.
    if (code) SelectCodeItem(codeList, s.fieldCode);
}

// Exactly one kind is written and the other kind's field is cleared, so a stored slot never
// carries both a code and a text. The code is derived from the list text by PositionedItemCode.
template <class Slot> void PropertiesPanel::readContent(Slot& s) const {
    if (codeOption->isChecked()) {
        s.contentKind = 1;
        s.fieldCode = layouts::PositionedItemCode(codeList->currentText());
        s.fixedText.clear();
    } else {
        s.contentKind = 2;
        s.fieldCode.clear();
        s.fixedText = textBox->text();
    }
}

void PropertiesPanel::showPlace(double l, double t, double w, double h) {
    SetBoxValue(left, l);
    SetBoxValue(top, t);
    SetBoxValue(width, w);
    SetBoxValue(height, h);
}

void PropertiesPanel::readPlace(Type2LayoutField& e) const {
    e.left = BoxValue(left);
    e.top = BoxValue(top);
    e.width = BoxValue(width);
    e.height = BoxValue(height);
}

// A pagePart other than 1 or 2 leaves the head and tail options as they were.
void PropertiesPanel::showElement(const Type2LayoutField& e) {
    if (e.pagePart == 1) headOption->setChecked(true);
    else if (e.pagePart == 2) tailOption->setChecked(true);
    showPlace(e.left, e.top, e.width, e.height);
    showLook(e);
    SelectExact(borders, e.borders);
    SetSwatch(borderColour, qint32(e.borderColour));
    showContent(e);
    picture->setChecked(e.pictureShown == 1);
    // pictureTicked re-lists the pictures folder when the box is ticked and clears the choice. The
    // SelectExact that follows then picks the stored file from the fresh list.
    if (options_.picturesReadOnShow) pictureTicked();
    SelectExact(pictureList, e.pictureFile);
}

void PropertiesPanel::readElement(Type2LayoutField& e) const {
    // One of the two part options is always ticked.
    e.pagePart = headOption->isChecked() ? 1 : tailOption->isChecked() ? 2 : e.pagePart;
    readPlace(e);
    readLook(e);
    e.borders = borders->currentText();
    e.borderColour = SwatchColour(borderColour);
    readContent(e);
    e.pictureShown = picture->isChecked() ? 1 : 0;
    // An unticked picture stores an empty file name, even if the list still shows one.
    e.pictureFile = picture->isChecked() ? pictureList->currentText() : QString();
}

// A column shows only its width box; it has no place, part, borders or picture.
void PropertiesPanel::showColumn(const Type2LayoutRow& r) {
    SetBoxValue(width, r.columnWidth);
    showLook(r);
    showContent(r);
}

void PropertiesPanel::readColumn(Type2LayoutRow& r) const {
    r.columnWidth = BoxValue(width);
    readLook(r);
    readContent(r);
}

void PropertiesPanel::showCodeList(bool code) {
    codeList->setVisible(code);
    textBox->setVisible(!code);
    contentCaption->setText(code ? QStringLiteral("Codice") : QStringLiteral("Testo"));
}

// Also ticks the option, so code can call it as well as a click. Choosing the code list clears the
// free text, while choosing text keeps the list's selection.
void PropertiesPanel::chooseContent(bool code) {
    (code ? codeOption : textOption)->setChecked(true);
    showCodeList(code);
    if (code) textBox->clear();
}

void PropertiesPanel::pictureTicked() {
    if (picture->isChecked()) {
        // The blocker keeps pictureList from signalling while it is emptied and refilled, and it
        // releases at the end of this scope.
        const QSignalBlocker quiet(pictureList);
        pictureList->clear();
        pictureList->addItems(PictureFiles());
        pictureList->setCurrentIndex(-1);
    } else {
        // Unticking only clears the selection and keeps the listed files.
        pictureList->setCurrentIndex(-1);
    }
}

}  // namespace layouts::editors
