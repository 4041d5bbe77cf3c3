// Rich-text notes: the RTF reader and writer.
#include "parties/Rtf.h"
