// Placeholder until the pause popup lands: keeps what it is handed.
#include "screens/Pause.h"

engine::Ptr<Pause> Pause::create() { return engine::Ptr<Pause>(new Pause()); }

void Pause::LayerInit(int level) { level_ = level; }
