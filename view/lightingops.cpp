// The view's lighting operations: the page's choices converted to the
// lighting bytes and colour block, sent by the family.
#include "view/myqquickview.h"

#include "view/devicefamily.h"
#include "view/lightingbytes.h"

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    if (m_family)
        m_family->setEffect(lighting::effectBytes(effect, option1, option2, m_family->model()));
}

void myQQuickView::mouseSetRGBColor(uchar type, const QVariantList &src24)
{
    lighting::ColourBlock colours = lighting::colourBlock(src24);
    if (m_family)
        m_family->setColours(type, colours);
}
