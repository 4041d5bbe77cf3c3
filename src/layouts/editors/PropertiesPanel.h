#pragma once
// The properties panel of the positioned-layout editors: an element's place
// in centimetres, its head or tail part, its font, borders, alignment and
// colours with their "..." buttons, its content (a code from the list or a
// free text) and its picture; or, with fewer controls, a column of the
// central rows.  Each editor says which controls its panel has, their names,
// captions and places; the panel builds them, shows a slot in them, reads
// them back and chooses the colours.

#include "layouts/editors/LayoutDrawing.h"
#include "shared/Window.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace layouts::editors {

// What a control of the panel is for.
enum class PanelPart {
    Caption,  // a plain label
    Frame,    // a borderless holder: the controls after it go inside, up to End
    Group,    // a titled frame, the same
    End,
    Left, Top, Width, Height,
    HeadOption, TailOption,
    FontName, FontSize, Bold, Underline, Italic,
    FontColour, Borders, BorderColour, BackColour,  // a colour comes with its "..." button
    Alignment,
    CodeOption, TextOption, ContentCaption, CodeList, TextBox,
    Picture, PictureList,
};

// One control: its part, object name, caption and place (twips, inside the
// holder it stands in); a colour swatch also names and places the "..."
// button made right after it.
struct PanelControl {
    PanelPart part;
    const char* name;
    QString caption;
    windows::TwipsRect rect;
    const char* button = nullptr;
    windows::TwipsRect buttonRect = {};
};

class PropertiesPanel {
public:
    // The editor's choices of behaviour.
    struct Options {
        int decimals = 1;                     // of the centimetre boxes
        bool captionFollowsShownSlot = true;  // showing a slot names the content shown ("Codice"/"Testo")
        bool picturesReadOnShow = false;      // showing a slot with a picture reads the pictures folder again
        // Before a colour is chosen (e.g. the focus elsewhere), after one was
        // chosen, after the content option was clicked.
        std::function<void()> beforeColour = {};
        std::function<void(const QLabel* swatch)> colourChosen = {};
        std::function<void()> contentChosen = {};
    };

    // Builds `controls` on `parent` in the order given, which is their tab
    // order, and connects the colour buttons and content options; `owner`
    // parents the colour dialog.  The swatches start black, the background
    // white.
    void build(QWidget* owner, QWidget* parent, std::initializer_list<PanelControl> controls, Options options);
    // The font and size lists, borders, alignments, pictures and the code
    // list (sorted, its first item chosen).
    void fillLists(const QStringList& codeItems);

    // An element: head or tail, place, font, borders, alignment, colours and
    // content; read back with the picture too.
    void showElement(const Type2LayoutField& e);
    void readElement(Type2LayoutField& e) const;
    // A column: its width in the width box, font, alignment, colours and
    // content.
    void showColumn(const Type2LayoutRow& r);
    void readColumn(Type2LayoutRow& r) const;
    void showPlace(double left, double top, double width, double height);
    void readPlace(Type2LayoutField& e) const;

    // The code list or the free text box, named by the content caption.
    void showCodeList(bool code);
    // The content option clicked: the list or the box, a free text dropped
    // when the code list is chosen.
    void chooseContent(bool code);
    // The picture box clicked: a ticked box lists the pictures folder again;
    // either way no picture is chosen.
    void pictureTicked();

    QLineEdit *left = nullptr, *top = nullptr, *width = nullptr, *height = nullptr;
    QRadioButton *headOption = nullptr, *tailOption = nullptr;
    QComboBox *fontName = nullptr, *fontSize = nullptr, *borders = nullptr, *alignment = nullptr;
    QCheckBox *bold = nullptr, *underline = nullptr, *italic = nullptr;
    QLabel *fontColour = nullptr, *borderColour = nullptr, *backColour = nullptr;
    QPushButton *fontColourButton = nullptr, *borderColourButton = nullptr, *backColourButton = nullptr;
    QRadioButton *codeOption = nullptr, *textOption = nullptr;
    QLabel* contentCaption = nullptr;
    QComboBox* codeList = nullptr;
    QLineEdit* textBox = nullptr;
    QCheckBox* picture = nullptr;
    QComboBox* pictureList = nullptr;

private:
    // What elements and columns both have: font, alignment, colours and
    // content.
    template <class Slot> void showLook(const Slot& s);
    template <class Slot> void readLook(Slot& s) const;
    template <class Slot> void showContent(const Slot& s);
    template <class Slot> void readContent(Slot& s) const;
    void colourButton(QWidget* owner, QPushButton* button, QLabel* swatch);

    Options options_;
};

}  // namespace layouts::editors
