#pragma once
// The offer to acquire the paper image of a document just registered.  The
// acquisition window belongs to another part of the program: it sets the
// acquirer hook; until then a Yes is answered by nothing.

#include <QString>
#include <functional>

namespace registrations {

enum class ImageOffer { None, AtOnce, AfterQuestion };

// With `side` 1 (purchases) modes 1 and 3 acquire at once, 11 and 13 after
// the question; with `side` 2 (sales) modes 2, 3 and 12, 13.
ImageOffer DocumentImageOffer(int side, double mode);

// Hands number and side over (ImageDocumentNumber, ImageDocumentSide), asks
// "Registrare l'immagine del documento?" when the mode says so and, when the
// image is to be acquired (ImageFromDocument 1), calls the acquirer.
// Answers whether the acquisition was asked for.
bool AskDocumentImage(double documentNumber, int side, double mode);

// Set by the acquisition window's subsystem; nullptr removes it.
void setDocumentImageAcquirer(std::function<void()> acquirer);

}  // namespace registrations
