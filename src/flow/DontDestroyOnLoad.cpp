#include "flow/DontDestroyOnLoad.h"

#include "platform/Objects.h"

void DontDestroyOnLoad::Awake() { platform::DontDestroyOnLoad(gameObject()); }
