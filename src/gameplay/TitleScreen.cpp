/*
 * Opens the title popup and keeps the figure still until it closes. Hold runs again at both update
 * callbacks, because Start may find no level or player yet; once held_ is set, further calls do
 * nothing.
 */
#include "gameplay/TitleScreen.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/Player.h"
#include "ui/IPopUp.h"
#include "ui/UIService.h"

void TitleScreen::Start() {
  UIService* ui = UIService::Instance();
  IPopUp* popup = ui ? ui->OpenPopup(popupName, false) : nullptr;
  if (!popup) return;
  popup_ = popup;
  showing_ = true;
  popup->OnClose.Subscribe(platform::Bind<&TitleScreen::OnTitleClosed>(this));
  Hold();
}

void TitleScreen::Hold() {
  if (!showing_ || held_) return;
  const GameplayManager* level = GameplayManager::instance();
  Player* figure = level ? level->player.Get() : nullptr;
  if (!figure) return;
  figure->SetMovementActive(false);
  held_ = figure;
}

void TitleScreen::OnTitleClosed(IPopUp& popup) {
  popup.OnClose.Unsubscribe(platform::Bind<&TitleScreen::OnTitleClosed>(this));
  showing_ = false;
  // Only a figure that was really held is released.
  if (Player* figure = held_.Get()) figure->SetMovementActive(true);
  held_ = nullptr;
}
