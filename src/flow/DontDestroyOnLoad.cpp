/*
 * Keeps the object that carries this component alive across scene loads.
 */
#include "flow/DontDestroyOnLoad.h"

#include "platform/objects/Objects.h"

void DontDestroyOnLoad::Awake() { platform::DontDestroyOnLoad(gameObject()); }
