// The Send menu's variable, group, '@' and grouped sends as the full screen
// runs them, around the sends of transfer/ (see send_screen.h).
#pragma once

#include "platform/byte_file.h"
#include "tilink/link.h"

namespace screens {

void SendVariableFile(tilink::Link& link, platform::ByteFile& file);
void SendGroupFile(tilink::Link& link, platform::ByteFile& file);
void SendAtVariableFile(tilink::Link& link, platform::ByteFile& file);
void SendGroupedFile(tilink::Link& link, platform::ByteFile& file);

}  // namespace screens
