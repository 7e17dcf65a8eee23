/*
 * Passes the image to the shared media module; without a module the result is empty.
 */
#include "platform/ui/QrDecoder.h"

#include "platform/MediaModule.h"

namespace QrDecoder {

std::optional<QString> decode(const QImage& image)
{
    const MediaModule* media = MediaModule::shared();
    return media ? media->decodeQr(image) : std::nullopt;
}

} // namespace QrDecoder
