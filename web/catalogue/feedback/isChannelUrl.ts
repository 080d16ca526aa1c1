// Whether a text names a YouTube channel: an address of one on the main
// site, a handle alone, or a channel id alone.

// Anchored at the start only: a tab or a query may follow the channel.
const CHANNEL_ADDRESS =
  /^(?:https?:\/\/)?(?:(?:www|m)\.)?youtube\.com\/(?:@[^/?#\s]{3,}|channel\/UC[A-Za-z0-9_-]{22}|c\/[^/?#\s]+|user\/[^/?#\s]+)/i;
const HANDLE = /^@[\p{L}\p{Nd}._-]{3,60}$/u;
const CHANNEL_ID = /^UC[A-Za-z0-9_-]{22}$/;

export function isChannelUrl(text: string): boolean {
  const value = text.trim();
  return CHANNEL_ADDRESS.test(value) || HANDLE.test(value) || CHANNEL_ID.test(value);
}
