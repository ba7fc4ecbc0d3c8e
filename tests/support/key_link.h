// A link that a key waiting on the installed console stops, as the full
// screen's link is: the key stays waiting for whoever reads keys next.
#pragma once

#include "platform/cancel_token.h"
#include "tilink/link.h"

namespace testing_support {

class KeyLink : public tilink::Link {
 private:
  platform::KeyWaitingSource keys_;
  platform::CancelSourceScope keyStops_{cancel(), keys_};
};

}  // namespace testing_support
