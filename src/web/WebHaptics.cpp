/*
 * Forwards a vibration's length to the page and drops its strength.
 */
#include "web/WebHaptics.h"

#include "web/PageGlue.h"

namespace web {

void WebHaptics::Vibrate(int ms, float /*strength*/) { tumblekin_page_vibrate(ms); }

}  // namespace web
