#pragma once
// Registers the audio types content files may name: the AudioSource component with its
// operations for wired events (Play, PlayDelayed, Stop), and AudioClip as a type that
// fields refer to by name: the WAV file of that name in the content folder's sounds/
// (or one SoundLibrary has loaded already).
namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
