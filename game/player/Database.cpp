// Placeholder until the player record lands: enough for the rest to link.
#include "player/Database.h"
