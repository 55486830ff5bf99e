// The view's lighting operations: effect and colours to the device, through
// the "553" commands or the "560" profile blocks of the cache.
#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "view/lightingbytes.h"

namespace {
lighting::Model modelOf(const myQQuickView &view)
{
    return {view.isColorful(), view.is55328(), view.isGun()};
}
} // namespace

void myQQuickView::mouseSetRGBEffect(uchar effect, uchar option1, uchar option2)
{
    if (!m_hid)
        return;
    const lighting::Model model = modelOf(*this);
    const lighting::EffectBytes bytes = lighting::effectBytes(effect, option1, option2, model);
    if (is560()) {
        for (int profileNo : lighting::writeEffect560(m_profileCache, bytes, model))
            mouseSetProfile(uint(profileNo));
    } else {
        m_hid->hid553_0DH_SetRGBLedEffect(bytes.mode, bytes.p2, lighting::thirdByte553(bytes, model));
    }
}

void myQQuickView::mouseSetRGBColor(uchar type, const QVariantList &src24)
{
    if (!m_hid)
        return;
    lighting::ColourBlock colours = lighting::colourBlock(src24);
    if (is560()) {
        // Every colour type lands in the lighting colours of the profile blocks.
        mouseSetProfile(uint(lighting::writeColours560(m_profileCache, colours, modelOf(*this))));
        return;
    }
    if (type == 2) {
        // The DPI stage colours go out as the lighting colours of a plain model.
        m_hid->hid553_10H_SetLED8StageColor(1, colours.data());
        return;
    }
    // The device takes the block of the other types twice in a row.
    m_hid->hid553_10H_SetLED8StageColor(type, colours.data());
    m_hid->hid553_10H_SetLED8StageColor(type, colours.data());
}
