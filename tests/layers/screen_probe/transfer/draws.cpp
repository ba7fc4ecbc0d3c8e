// A transfer that would draw on the screen itself.
#include "platform/console.h"
