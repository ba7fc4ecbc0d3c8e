// Reaches a header of another folder by climbing out of its own.
#include "../../../tilink/link.h"
