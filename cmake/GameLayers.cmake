# The folders of the game, lowest first, and what each may use: the one place their order is
# written. A folder may use src/platform and the folders its TK_USES_<folder> names, which
# all come before it; src/CMakeLists.txt links each folder's library to exactly those, and
# the game_layers test fails on an include of any other folder (header-only uses never show
# as link errors). docs/architecture.md says why each folder sits where it does.
#
#   core       the event bus, keyed store, timed actions, gestures: only the engine below
#   fx         effect pooling: only the engine
#   analytics  analytics start-up: only the engine
#   flow       game flow, levels, user progress: raises bus events (core); reaches the screen
#              through its own interface (flow/IGameFlowScreen), which ui implements
#   ui         UI service and popups: the popups show the stored level (flow)
#   debugmenu  items, pages, shell: stores and buttons over the bus (core)
#   camera     follow camera: the camera offsets live on the debug menu's page
#   gameplay   the level in play: drives the flow, the UI, effects, the camera at hits and at
#              the collapse, and its tuning page
#   render     draws the engine's models: only the engine (SDL, GL and ImGui live here)
#   web        the browser page's glue: only the engine
#   app        wires everything into the game; its main.cpp, the executable, adds the window
#              (render) and the browser page (web), which only it links
set(TK_GAME_LAYERS core fx analytics flow ui debugmenu camera gameplay render web app)
set(TK_USES_core)
set(TK_USES_fx)
set(TK_USES_analytics)
set(TK_USES_flow core)
set(TK_USES_ui core flow)
set(TK_USES_debugmenu core)
set(TK_USES_camera core debugmenu)
set(TK_USES_gameplay core fx flow ui debugmenu camera)
set(TK_USES_render)
set(TK_USES_web)
set(TK_USES_app core fx analytics flow ui debugmenu camera gameplay)
set(TK_MAIN_USES render web)  # src/app/main.cpp only

# A test folder may use its own folder, the support folder of the tests, what its folder of
# src may use, and what its suite links on top (TK_TEST_USES_<folder>: end-to-end tests run
# the whole game through app/).
set(TK_TEST_USES_flow app)
set(TK_TEST_USES_ui app)
set(TK_TEST_USES_debugmenu app)
set(TK_TEST_USES_render app)
