// A document-layer object that calls the renderer, which lies to its right. Built as the
// document layer is (whole, with the document's dependencies only), it must not link.
#include "document/Document.h"
#include "render/Renderer.h"

namespace tessarin {
void DrawFromTheDocument(const Document& document, Canvas& map) { RenderFontMap(document, map); }
}  // namespace tessarin
