#pragma once
// Registers the audio types content files may name: the AudioSource component with its
// operations for wired events (Play, PlayDelayed, Stop), and AudioClip as a type that
// fields refer to by name (clips come from WAV files: see SoundLibrary).
namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
