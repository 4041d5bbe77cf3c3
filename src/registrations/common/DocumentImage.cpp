/*
 * Decides whether the image of a just-registered document is to be acquired, and starts the
 * acquisition through a hook that another subsystem installs. AskDocumentImage writes the number
 * and side into the shared state G before anything else. It then sets ImageFromDocument from the
 * offer and the operator's answer, and calls the hook only when that flag is 1.
 */
#include "registrations/common/DocumentImage.h"

#include "shared/Messages.h"
#include "shared/State.h"

namespace registrations {

namespace {
// A function-local static: the hook exists on first use whatever the order of static
// initialization, and it stays empty until set.
std::function<void()>& acquirer() {
    static std::function<void()> a;
    return a;
}
}  // namespace

void setDocumentImageAcquirer(std::function<void()> a) { acquirer() = std::move(a); }

ImageOffer DocumentImageOffer(int side, double mode) {
    // Example: side 2 with mode 12 gives own 2; 12 is neither 2 nor 3 but equals 10 + 2, so the
    // offer is AfterQuestion. Side 5 gives own 0 and None.
    const int own = side == 1 ? 1 : side == 2 ? 2 : 0;
    if (own == 0) return ImageOffer::None;
    if (mode == own || mode == 3) return ImageOffer::AtOnce;
    if (mode == 10 + own || mode == 13) return ImageOffer::AfterQuestion;
    return ImageOffer::None;
}

bool AskDocumentImage(double documentNumber, int side, double mode) {
    G.ImageDocumentNumber = documentNumber;
    G.ImageDocumentSide = qint16(side);
    G.ImageFromDocument = 0;
    const ImageOffer offer = DocumentImageOffer(side, mode);
    if (offer == ImageOffer::AtOnce) G.ImageFromDocument = 1;
    if (offer == ImageOffer::AfterQuestion &&
        ShowMessage(QStringLiteral("Registrare l'immagine del documento?"), MsgYesNoQuestion, QString()) == AnswerYes)
        G.ImageFromDocument = 1;
    if (G.ImageFromDocument != 1) return false;
    if (acquirer()) acquirer()();
    return true;
}

}  // namespace registrations
