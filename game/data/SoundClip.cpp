#include "game/data/SoundClip.hpp"

namespace rg {

void SoundClip::fields(eng::Fields& f) { f.field("name", name).field("clip", clip).field("vol", vol).field("loop", loop); }

}  // namespace rg
