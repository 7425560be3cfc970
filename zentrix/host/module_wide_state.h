#pragma once
// Every module-wide owner, what it holds, when it comes into being and what
// puts it back, and the resets that do so. Each piece of state is a single
// instance for the whole host process (one scene, one view record, one
// overlay, one of each watcher); nothing else in the module keeps state
// beyond a call.
//
// host/
//   commandActivity()      command depth and counters of the command watcher
//                          (command_activity.cpp); at load; resetHostSubsystem
//   command and transaction watchers, the save preparation
//                          (command_watcher.cpp); startModule; resetHostSubsystem
//   host drawing window, model-space identifier (module_state.cpp);
//                          initialiseModule, attachToDrawing; resetHostSubsystem
//   zx3dinit's first-run flag (init_command.cpp); at load; resetHostSubsystem
//   the module's menu title (module_menu.cpp); initialiseModule;
//                          removeModuleMenu in the unload sequence
//   the five quietened variables' saved values (hidden_lines.cpp); only
//                          between quietHostVariables and restoreHostVariables
// window/
//   the overlay, its visible flag and paint state (overlay_window.cpp);
//                          createRenderingContext; destroyOverlayWindow
//   device context, GL context and palette (rendering_context.cpp);
//                          createRenderingContext; destroyRenderingContext
//   the host-window subclass (host_window_subclass.cpp); initialiseModule;
//                          unsubclassHostWindow
//   host-paint switch and working cursor (host_window_subclass.cpp), axis
//                          icon last drawn (ucs_icon.cpp), background and
//                          contrast colour (background_color.cpp), vendor
//                          flags (gl_vendor.cpp); as used; resetWindowSubsystem
//   the frame batch's kept layout, retired records and statistics
//                          (frame_batch.cpp); the first frame;
//                          releaseFrameBatch, with the rendering context and
//                          in resetWindowSubsystem
//   the scene lists walked by frames (scene_walk.cpp); set by the scene when
//                          it is made, handed in by tests; not reset
//   the paint guard (overlay_paint.cpp); only while a frame is drawn
// view/
//   viewState(), the view record (view_state.cpp); at load; resetViewSubsystem
//                          (CVPORT as last read stays), resetViewTransient for
//                          what belongs to one drawing
//   the visible view centre (projection.cpp); each projection;
//                          resetViewSubsystem
// model/
//   displayScene(), the display entities and block definitions
//                          (display_scene.cpp); at load; resetModelSubsystem
//   the database watcher (database_watcher.cpp); attachToDrawing;
//                          resetModelSubsystem
//   the layer state cache and freeze list (module_layer_cache.cpp);
//                          startModule; resetModelSubsystem
//   sceneSelection(), the three selection sets and pending names
//                          (scene_selection.cpp); as entities are shown;
//                          resetModelSubsystem
//   the other module's view-entity test (foreign_view_entity.cpp);
//                          initialiseModule; resetModelSubsystem
//   the last colour sent to OpenGL (color_resolution.cpp); each build;
//                          resetModelSubsystem
//   the record class (kv_dictionary.cpp); initialiseModule;
//                          removeRecordClass in the unload sequence
//   ISAVEPERCENT held over a save (drawing_record.cpp); only between a
//                          save's preparation and its end
//   the list being recorded (list_recording.cpp), blocks being entered and
//                          the reference budget (block_displays.cpp); only
//                          while a list is recorded or a reference drawn
// tess/
//   tessellation mode, surfaces-emitted flag, deviation base (tess_state.cpp);
//                          set by each recording; resetTessSubsystem
//   the capture's context, traits, geometry and colour (geometry_capture.cpp);
//                          at first capture; resetTessSubsystem
//   the display origin (display_origin.cpp); chosen when the scene is empty;
//                          resetTessSubsystem
//   the recording in progress (geometry_record.cpp), the emit offset and the
//                          open-primitive flag (gl_emit.h); only while a list
//                          is recorded, a block emitted or a primitive open
//   the geometry record serial numbers and count (geometry_record.cpp); at
//                          load; never reset, so that an identifier is never
//                          given twice
// settings/
//   the settings file's last report, the culling choice (settings_file.cpp,
//                          face_culling.cpp); applySettings;
//                          resetSettingsSubsystem
// resources/
//   the resource instance and the language library (resource_instance.cpp,
//                          language_library.cpp); startModule; released when
//                          the library is detached, never reset
// geom/
//   the default tolerance and fallback curves; constants, never reset
namespace zentrix {

// Each puts its subsystem's owners back as a freshly loaded module has them,
// releasing what they hold of the host first. The overlay, the rendering
// context, the window subclass, the commands, the menu and the record class
// are undone by the unload sequence itself, in the order it must keep.
void resetHostSubsystem();
void resetWindowSubsystem();
void resetViewSubsystem();
void resetModelSubsystem();
void resetTessSubsystem();
void resetSettingsSubsystem();

// All of them, the display model first (its entities' reactors come off
// their host objects before the watchers go). The unload sequence ends with
// it, and test fixtures start and end with it.
void resetModuleState();

}  // namespace zentrix
