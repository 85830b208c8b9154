#pragma once
// One frame of the fixed 60 Hz loop, in order. The runtime's Engine::step() is the only caller of
// the steps; tests drive it frame by frame.
//
//  | step | what happens                                                    | who                   |
//  |------|-----------------------------------------------------------------|-----------------------|
//  | 1    | input latched; pointer down/up/exit and clicks reach UI targets | Input, UiSystem       |
//  | 2    | collider poses read; contact enter / stay / exit delivered      | PhysicsSystem         |
//  | 3    | start for components that have not started                      | World::runStarts      |
//  | 4    | update for active enabled components                            | World::runUpdates     |
//  | 5    | named timers that have come due in game time run                | World::runTimers      |
//  | 6    | lateUpdate for active enabled components; then those that wait  | World::runLateUpdates |
//  |      | for a move, where their object moved (MovedLateUpdates.h)       |                       |
//  | 7    | destroyed objects removed; a requested scene load happens;      | World::endFrame,      |
//  |      | changed preferences committed                                   | PreferenceStore       |
//  | 8    | draw (skipped headless)                                         | Renderer, UiSystem    |
//  | 9    | game time advances by 1/60 s x time scale                       | Time::advance         |
//
// Timers run after every update, so what a timed call changes is seen by updates from the next
// frame on: a check that finds the field nearly empty lets the wave timer start a wave in the
// following frame, not the one the check ran in.
//
// Objects cloned in step 2 start and update in the same frame; objects cloned in steps 4 and 5
// start and update in the next one and are first seen by physics there.
