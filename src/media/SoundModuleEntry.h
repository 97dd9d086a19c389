#pragma once
// The one entry of the sound module (velin-sound.so): it makes the player
// that SoundModuleMci hands the game's media commands to.
namespace velin {

class Mci;

using CreateMciFunction = Mci* (*)();
inline constexpr char kCreateMciSymbol[] = "velin_sound_create_mci";

} // namespace velin
